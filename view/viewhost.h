// What the cam view asks of the frame around it: the status bar's value panes, the cam
// curve diagram window and the design check's report. The main frame implements it, so the view
// knows no frame class.
#pragma once

class CFigWnd;
class CLobrixDoc;

class CLobrixViewHost {
  public:
    // The angle θ, the lift y and the pressure angle ψ in the status bar; `swing`: the lift is
    // an oscillating follower's swing in degrees, shown as φ with its unit.
    virtual void SetStatusValues(double theta, double lift, double pressure, bool swing) = 0;
    // The diagram window, or nullptr while there is none.
    virtual CFigWnd* GetFigWnd() const = 0;
    // After a design change: the document's design check is shown where the frame shows it.
    virtual void ShowDesignCheck(CLobrixDoc* doc) = 0;

  protected:
    ~CLobrixViewHost() = default;
};
