// The cam curve diagram window: lift, velocity and acceleration against the cam angle,
// each on its own scale, with an angle cursor drawn by inversion.
#pragma once

#include "platform/qtframe.h"

#include <string>

class CLobrixDoc;

class CFigWnd : public platform::FrameWindow {
public:
    CFigWnd();
    ~CFigWnd() override;

    // Creates the window hidden: 300 x 300 at (0, 0), title "Lobrix - ｶﾑ曲線図", menu 137.
    bool CreateFigure();

    // Stores the document, updates the scales and repaints with erase.
    void SetDocument(CLobrixDoc* doc);
    CLobrixDoc* GetDocument() const { return document_; }
    // Toggles the angle cursor at the model's current angle (call before and after a change).
    void MarkAngle();
    // Shows or hides column 0, 1 or 2 (lift, velocity, acceleration), then updates the
    // scales and repaints with erase. The main frame's menu uses it too.
    void ToggleCurve(int column);
    bool IsCurveShown(int column) const;

    void UpdateScales();

private:
    CLobrixDoc* document_ = nullptr;
    // Further fields (plot rectangle, ranges, scales, Shown, titles, font) are the
    // implementation's.
};
