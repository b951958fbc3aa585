// The cam curve diagram window: lift, velocity and acceleration against the cam angle,
// each on its own scale, with an angle cursor drawn by inversion.
#pragma once

#include "platform/qtframe.h"
#include "platform/surface.h"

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
    // Toggles the angle cursor at the model's current angle (call before and after a
    // change); nothing while the window is hidden.
    void MarkAngle();
    // Shows or hides column 0, 1 or 2 (lift, velocity, acceleration), then updates the
    // scales and repaints with erase. The main frame's menu uses it too.
    void ToggleCurve(int column);
    bool IsCurveShown(int column) const;

    void UpdateScales();

    static constexpr int Columns = 3;

    // The plot square in client pixels. Unlike platform::Rect its right and bottom are
    // inclusive: the frame of the plot runs through all four rows and columns.
    struct PlotRect {
        int left, top, right, bottom;
    };
    PlotRect GetPlotRect() const { return {left_, top_, right_, bottom_}; }
    double GetXScale() const { return xScale_; }             // pixels per degree
    double GetRange(int column) const;                       // value at half the plot height
    double GetYScale(int column) const;                      // pixels per unit of the value
    const std::string& GetYTitle() const { return yTitle_; } // letters of the shown columns
    const platform::Font& GetFigureFont() const { return font_; }

    bool PreCreateWindow(platform::CreateStruct& cs) override;
    // The plot is the largest square inside margins of 50, 15, 10 and 50 pixels (left,
    // top, right, bottom), centred where there is room to spare. A minimised window
    // (no area) keeps its layout.
    void OnSize(platform::SizeType type, int cx, int cy) override;
    void OnPaint(platform::Surface& dc) override;
    // The close box only hides the window; the main frame destroys it at its own end.
    void OnClose() override;

  private:
    void OnColorSettings();
    void OnCurveKind(int id);
    void DrawAxes(platform::Surface& dc) const;
    void DrawCurves(platform::Surface& dc) const;
    void DrawMarker(platform::Surface& dc) const;

    CLobrixDoc* document_ = nullptr;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    const double xRange_ = 360.0; // degrees across the plot
    const double xTick_ = 90.0;   // degrees between angle ticks
    double xScale_ = 0.0;
    double ranges_[Columns] = {200.0, 200.0, 200.0};
    double yScales_[Columns] = {0.0, 0.0, 0.0};
    int shown_[Columns] = {1, 1, 1}; // kept only while the program runs
    const std::string xTitle_ = "θ";
    std::string yTitle_;
    const std::string letters_ = "yva";
    platform::Font font_; // a copy of the system font; every text of the window uses it
};
