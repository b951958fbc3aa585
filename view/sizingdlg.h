// 寸法決定: the sizing dialog, plain Qt. Limits and ranges, the smallest cam that meets them and
// the chart of the largest pressure angles and the smallest pitch radius against Rg and c (an
// arm: the pivot distance a).
#pragma once

#include "model/lobrix.h"
#include "model/sizing.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QChartView;

class CSizingDlg : public QDialog {
  public:
    // `cam` as Compute left it; `pressureLimit` the design check's, in degrees.
    CSizingDlg(const CLobrix& cam, double pressureLimit, QWidget* parent = nullptr);

    // Sizes with the entries and shows the result and the chart.
    void Solve();
    const SizingResult& Result() const { return result_; }
    SizingParameter Varied() const;

    QDoubleSpinBox *riseLimit, *returnLimit, *ratio, *faceWidth, *rgMin, *rgMax, *cMin, *cMax;
    QCheckBox *separateReturn, *varyOffset, *limitFace, *limitOffset;
    // An arm's pivot distance, in place of the offset.
    QCheckBox *varyPivot, *limitPivot;
    QDoubleSpinBox *pivotMin, *pivotMax;
    QPushButton *solve, *apply;
    QLabel* result;
    QChartView *byRg, *byParam;

  private:
    SizingLimits Limits() const;
    SizingRange Range() const;
    void ShowChart(const SizingChart& chart, const SizingLimits& limits);

    CLobrix cam_;
    SizingResult result_;
};
