// What the cam view asks of the frame around it: the status bar's value panes and the cam
// curve diagram window. The main frame implements it, so the view knows no frame class.
#pragma once

class CFigWnd;

class CLobrixViewHost {
  public:
    // The angle θ, the lift y and the pressure angle ψ in the status bar.
    virtual void SetStatusValues(double theta, double lift, double pressure) = 0;
    // The diagram window, or nullptr while there is none.
    virtual CFigWnd* GetFigWnd() const = 0;

  protected:
    ~CLobrixViewHost() = default;
};
