// The cam curve diagram window: lift, velocity and acceleration against the cam angle, and
// on request the jerk, the pressure angle with its limit and the contact force with its zero
// line, each on its own scale, with
// the peak of each shown curve and an angle cursor drawn by inversion.
#pragma once

#include "platform/qtframe.h"
#include "platform/surface.h"

#include <string>
#include <vector>

class CLobrixDoc;

class CFigWnd : public platform::FrameWindow {
  public:
    CFigWnd();
    ~CFigWnd() override;

    // Creates the window hidden: 300 x 300 at (0, 0), title "Lobrix - ｶﾑ曲線図", menu IDR_FIGURE.
    bool CreateFigure();

    // Stores the document, updates the scales and repaints with erase.
    void SetDocument(CLobrixDoc* doc);
    CLobrixDoc* GetDocument() const { return document_; }
    // Toggles the angle cursor at the model's current angle (call before and after a
    // change); nothing while the window is hidden.
    void MarkAngle();
    // Shows or hides curve 0 to 5 (lift, velocity, acceleration, jerk, pressure angle,
    // contact force),
    // then updates the scales and repaints with erase. The main frame's menu uses it too.
    void ToggleCurve(int column);
    bool IsCurveShown(int column) const;
    // The curve a menu command shows or hides, -1 for other commands.
    static int CurveOfCommand(int id);

    void UpdateScales();

    static constexpr int Columns = 3; // the profile's columns: lift, velocity, acceleration
    static constexpr int Jerk = 3, Pressure = 4, ContactForce = 5;
    static constexpr int Curves = 6;

    // The plot square in client pixels. Unlike platform::Rect its right and bottom are
    // inclusive: the frame of the plot runs through all four rows and columns.
    struct PlotRect {
        int left, top, right, bottom;
    };
    PlotRect GetPlotRect() const { return {left_, top_, right_, bottom_}; }
    double GetXScale() const { return xScale_; } // pixels per degree
    double GetRange(int column) const;           // value at half the plot height
    double GetYScale(int column) const;          // pixels per unit of the value
    // Per profile row: the jerk in mm/deg^3 (markers kept), the pressure angle in degrees and
    // the contact force in N (no rows without dynamics).
    const std::vector<double>& GetSeries(int curve) const;
    // The lines beside the plot: each shown curve's letter, peak and unit, the numbers those
    // of the document's design check.
    std::vector<std::string> PeakLines() const;
    const std::string& GetYTitle() const { return yTitle_; } // letters of the shown columns
    // The Y title as drawn: broken after its commas into lines no wider than `width` pixels
    // where it can be (one letter per line at the least).
    std::vector<std::string> YTitleLines(const platform::Surface& dc, int width) const;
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
    void DrawLimitLines(platform::Surface& dc) const;
    // A dotted line across the plot at pixel row y.
    void DrawDottedLine(platform::Surface& dc, int y, platform::ColorRef colour) const;
    void DrawPeaks(platform::Surface& dc) const;
    int CurvePointsIn(const platform::Rect& box) const;
    void UpdateSeries();
    double PressureLimit() const;

    CLobrixDoc* document_ = nullptr;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    const double xRange_ = 360.0; // degrees across the plot
    const double xTick_ = 90.0;   // degrees between angle ticks
    double xScale_ = 0.0;
    double ranges_[Curves] = {200.0, 200.0, 200.0, 200.0, 200.0, 200.0};
    double yScales_[Curves] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int shown_[Curves] = {1, 1, 1, 0, 0, 0}; // kept only while the program runs
    std::vector<double> series_[Curves];     // rows of the jerk, pressure angle and force
    const std::string xTitle_ = "θ";
    std::string yTitle_;
    const char* const letters_[Curves] = {"y", "v", "a", "j", "ψ", "Fc"};
    platform::Font font_; // a copy of the system font; every text of the window uses it
};
