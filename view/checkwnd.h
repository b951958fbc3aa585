// The design-check window: a summary line per check in green (fine) or red (a problem), the
// table of intervals and the table of points, and the pressure-angle limit, which is set
// here. It shows the document's design check and follows it on every SetDocument.
#pragma once

#include "model/check.h"

#include <QPointer>
#include <QtGlobal> // QT_TRANSLATE_NOOP

#include <functional>
#include <string>
#include <vector>

class CLobrixDoc;
class CLobrix;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// One summary line of the report.
struct CheckLine {
    std::string text;
    bool problem;
};
std::vector<CheckLine> CheckSummary(const CheckReport& report, const CLobrix& cam);
// Angle ranges, and a value with its angle, as the summary writes them.
std::string CheckRangesText(const std::vector<AngleRange>& ranges);
std::string CheckAtText(const AngleValue& v, const std::string& value);
// What the status bar's message pane says after an open or an edit: the undercut and the
// pressure angle over its limit, with their ranges, the follower's jump, the lift step of an
// interval too short to move over and an offset that leaves no contour; empty when none is
// found.
std::string CheckStatusText(const CheckReport& report);

class CCheckWnd {
  public:
    // Created hidden, as a window of its own that the owner keeps above itself.
    explicit CCheckWnd(QWidget* owner);
    ~CCheckWnd();
    CCheckWnd(const CCheckWnd&) = delete;
    CCheckWnd& operator=(const CCheckWnd&) = delete;

    // Shows the document's report (nothing without a document) and its limit.
    void SetDocument(CLobrixDoc* doc);
    // Runs after the limit was changed in the window and taken by the document.
    void SetLimitChanged(std::function<void()> callback) { limitChanged_ = std::move(callback); }

    void Show();
    void Hide();
    bool IsVisible() const;
    QWidget* GetWidget() const { return window_; }
    // The window's width (without a frame) at which the peaks table, as the report fills it,
    // shows all its columns without scrolling.
    int FittingWidth() const;

    static constexpr const char* Title = QT_TRANSLATE_NOOP("Window", "Lobrix - 設計チェック");

  private:
    void Refresh();
    void OnLimitEdited(double degrees);

    QPointer<QWidget> window_;
    QVBoxLayout* summary_ = nullptr;
    QLabel* segmentsHeading_ = nullptr;
    QTableWidget* segments_ = nullptr;
    QTableWidget* joints_ = nullptr;
    QDoubleSpinBox* limit_ = nullptr;
    CLobrixDoc* document_ = nullptr;
    std::function<void()> limitChanged_;
};
