// The plots window as its owner drives it; CPlotsWnd in the plots module implements it.
#pragma once

#include <functional>

class CLobrixDoc;
class QWidget;

class IPlotsWnd {
  public:
    virtual ~IPlotsWnd() = default;
    virtual void SetDocument(CLobrixDoc* doc) = 0;
    virtual void SetCursorAngle(double thetaDeg) = 0;
    virtual void SetAngleChosen(std::function<void(double)> callback) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual QWidget* GetWidget() const = 0;
};
