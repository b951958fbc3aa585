// The design report from the running program: File's 設計書 writes the PDF chosen in the save
// dialog, its table and check running on over further pages, 印刷 (Ctrl+P) sends the same report
// through the system print dialog (here into a PDF file), both read back by pdfinfo and pdftotext.
#include "app/app_fixture.h"
#include "base/cnumbers.h"
#include "platform/qtstddialogs.h"
#include "res/resource.h"
#include "support/temp_dir.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

using enum MotionLaw;

namespace {

std::string Output(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return out;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), buf.size(), pipe.get()) != nullptr)
        out += buf.data();
    return out;
}

std::string Pages(const std::string& pdf) {
    const std::string info = Output("pdfinfo '" + pdf + "'");
    const auto at = info.find("Pages:");
    if (at == std::string::npos) return "none";
    return std::to_string(std::stoi(info.substr(at + 6)));
}

class Report : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        CLobrix& m = app.doc->Lobrix;
        m.Rg = 50;
        m.Rr = 10;
        // 60 rows: the displacement table takes two pages.
        m.LiftTable.clear();
        for (int i = 1; i <= 60; ++i)
            m.LiftTable.push_back(
                {i * 6.0, i % 2 == 0 ? 0.0 : 3.0, i % 3 == 0 ? Poly345 : Cycloid});
        m.Dynamics = FollowerDynamics{0.3, 2.0, 15.0, 0.0, 0.0};
        app.doc->Recalculate(false);
        app.Settle();
    }

    testsupport::RunningApp app;
    testsupport::TempDir dir;
};

TEST_F(Report, FileMenuWritesThePdfWithEveryPageNumbered) {
    const std::string pdf = dir.path() + "/design.pdf";
    platform::ScopedSaveFileHandler save(
        [&](const platform::FileDialogRequest&) { return std::optional<std::string>(pdf); });
    app.frame->RouteCommand(ID_FILE_REPORT);
    // Title page, two of the table, the plots, two of the check (its 60 intervals' peaks).
    EXPECT_EQ(Pages(pdf), "6");
    const std::string text = Output("pdftotext '" + pdf + "' -");
    for (int page = 1; page <= 6; ++page)
        EXPECT_NE(text.find(std::to_string(page) + " / 6 ページ"), std::string::npos) << page;
    const CheckReport& check = app.doc->DesignCheck;
    ASSERT_TRUE(check.pressureMax && check.dynamics);
    EXPECT_NE(text.find("最大 " + cnum::Fixed(check.pressureMax->value, 1) + "°"),
              std::string::npos);
    EXPECT_NE(text.find("固有振動数 " + cnum::Fixed(check.dynamics->naturalFrequency, 2) + " Hz"),
              std::string::npos);
    // Row 60 of the table, on the second page of it.
    EXPECT_NE(text.find("360.00"), std::string::npos);
}

TEST_F(Report, PrintSendsTheSameReportThroughThePrintDialog) {
    const std::string pdf = dir.path() + "/printed.pdf";
    bool shown = false;
    testsupport::WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(QString::fromStdString(pdf));
        // done(), not accept(): accept() would lay the dialog's own fields over the printer.
        dialog->done(QDialog::Accepted);
    });
    app.frame->RouteCommand(ID_FILE_PRINT);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Pages(pdf), "6");
    EXPECT_NE(Output("pdftotext '" + pdf + "' -").find("6 / 6 ページ"), std::string::npos);
}

} // namespace

namespace {

// A new design with no table yet: every page is still there, the file named as untitled.
TEST(ReportOfANewDesign, HasEveryPageAndNoFileName) {
    testsupport::RunningApp app;
    ASSERT_TRUE(app.Ok());
    app.doc->Lobrix.LiftTable.clear();
    app.doc->Recalculate(false);
    testsupport::TempDir dir;
    const std::string pdf = dir.path() + "/new.pdf";
    platform::ScopedSaveFileHandler save(
        [&](const platform::FileDialogRequest&) { return std::optional<std::string>(pdf); });
    app.frame->RouteCommand(ID_FILE_REPORT);
    EXPECT_EQ(Pages(pdf), "4");
    EXPECT_NE(Output("pdftotext '" + pdf + "' -").find("(無題)"), std::string::npos);
}

} // namespace
