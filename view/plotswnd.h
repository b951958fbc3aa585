// The plots window: stacked lanes of the design's curves on one angle axis (0 to 360°), each
// with its y axis, unit and legend, a cursor at the cam's angle with every lane's value
// beside its lane; a click or drag turns the cam, the wheel zooms the angle axis at the
// pointer, a right or middle drag pans. Lanes are shown or hidden from its tool bar, and the
// choice is kept in the profile's section Plots.
#pragma once

#include "model/plotlanes.h"
#include "view/iplotswnd.h"

#include <QPointer>
#include <QtGlobal> // QT_TRANSLATE_NOOP

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLobrixDoc;
class QAction;
class QLabel;
class QWidget;

namespace platform {
class Profile;
}

class CPlotsWnd final : public IPlotsWnd {
  public:
    // Created hidden, as a window of its own above the owner. The profile (may be null)
    // keeps which lanes are shown.
    CPlotsWnd(QWidget* owner, platform::Profile* profile);
    ~CPlotsWnd() override;
    CPlotsWnd(const CPlotsWnd&) = delete;
    CPlotsWnd& operator=(const CPlotsWnd&) = delete;

    // Builds the lanes of the document's design (none without a document).
    void SetDocument(CLobrixDoc* doc) override;
    // The cursor and the read-out at the cam's angle, in degrees.
    void SetCursorAngle(double thetaDeg) override;
    // Runs when a click or drag in a lane asks for the cam at an angle (degrees).
    void SetAngleChosen(std::function<void(double)> callback) override {
        angleChosen_ = std::move(callback);
    }

    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    QWidget* GetWidget() const override;

    // The angle axis shown, in degrees; zooming keeps `atDeg` where it is.
    double AngleFrom() const { return from_; }
    double AngleTo() const { return to_; }
    void ZoomAt(double atDeg, double factor);
    void PanBy(double degrees);
    void Fit();
    bool IsLaneShown(const std::string& key) const;
    void ShowLane(const std::string& key, bool shown);
    // What Copy puts on the clipboard: the shown lanes' samples within the angle axis shown,
    // tab-separated, a header of titles with units first.
    std::string CopyText() const;

    static constexpr const char* Title = QT_TRANSLATE_NOOP("Window", "Lobrix - グラフ");

  private:
    struct Lane;
    void Rebuild();
    void ApplyRange();
    void UpdateReadout();
    void SaveImage();
    void ChooseAngle(double thetaDeg);

    QPointer<QWidget> window_;
    QWidget* lanesArea_ = nullptr;
    QLabel* angleLabel_ = nullptr;
    std::vector<std::unique_ptr<Lane>> lanes_; // one per PlotLanes() entry
    platform::Profile* profile_ = nullptr;
    CLobrixDoc* document_ = nullptr;
    double from_ = 0.0, to_ = 360.0;
    double cursor_ = 0.0;
    std::function<void(double)> angleChosen_;
};
