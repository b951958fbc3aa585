// The dialog of an interval whose law is built from data ("条件…" in the table editor): a
// table of the polynomial's conditions or the spline's points with their units, the
// resulting degree or point count, why a set is refused, and a live preview of S, V, A and
// J over the interval. Plain Qt widgets in layouts. OK only for a set that solves.
#pragma once

#include "model/lobrix.h"

#include <QDialog>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;
class QPushButton;
class CMotionPreview;

class CMotionDesignDlg : public QDialog {
  public:
    // `table` with the interval's end at `row` as the editor would write it; `liftUnit` the
    // unit of the table's lift column (LiftUnit).
    CMotionDesignDlg(QWidget* owner, std::vector<LiftPoint> table, std::size_t row,
                     const IntervalDesign& initial, std::string liftUnit);

    // The definition as the table shows it; valid after OK.
    const IntervalDesign& Result() const { return design_; }

    // Adds points read from text (a spreadsheet's copy, a CSV file's contents) after the
    // rows there are; false, with the line named, when a line does not read.
    bool AddPointsFromText(const std::string& text);

    // The message of a refusal, in the program's language.
    static std::string ProblemText(const MotionProblem& p);

  private:
    void AddConditionRow(const MotionCondition& c);
    void AddPointRow(const SplinePoint& p);
    // Reads the table into design_ and solves it; shows the result.
    void Update();
    bool ReadTable(IntervalDesign& d, std::string& problem) const;
    void OnPaste();
    void OnOpenCsv();

    std::vector<LiftPoint> table_;
    std::size_t row_;
    LawInput input_;
    std::string unit_;
    IntervalDesign design_;
    std::shared_ptr<const DesignedMotion> solved_;
    bool filling_ = false;

    QTableWidget* grid_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* ok_ = nullptr;
    CMotionPreview* preview_ = nullptr;
};
