// The cam parameter dialog explains the offset's sign over its field, in each language: a
// positive c puts the follower right of the cam centre; turning CW that steepens the rise,
// CCW it eases it (tests/model/offset_sign_test.cpp shows the geometry).
#include "app/app_fixture.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "view/dialog_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TipCase {
    const char* name;
    platform::Language language;
    const char* tip;
};
const TipCase kTips[] = {
    {"ja", platform::Language::Japanese,
     "c > 0: 従節の移動線がカム中心の右。\nCW では上昇の圧力角が大きく、CCW では小さくなります\n"
     "(c < 0 はその逆)。"},
    {"en", platform::Language::English,
     "c > 0: the follower's line of motion right of the cam centre.\nTurning CW this raises the "
     "pressure angle of the rise,\nturning CCW it lowers it (c < 0 the other way round)."},
};

class OffsetTip : public ::testing::TestWithParam<TipCase> {
  protected:
    void TearDown() override { platform::InstallLanguage(platform::Language::Japanese); }
    testsupport::RunningApp app;
};

TEST_P(OffsetTip, TheOffsetFieldSaysWhatItsSignDoes) {
    ASSERT_TRUE(app.Ok());
    ASSERT_TRUE(platform::InstallLanguage(GetParam().language));
    std::string tip;
    app.RunDialog(ID_CAM_NEW, [&](QWidget* dlg) {
        tip = testsupport::DlgEdit(dlg, IDD_CAMPARAM, IDC_CAM_OFFSET)->toolTip().toStdString();
        testsupport::Click(testsupport::DlgButton(dlg, IDD_CAMPARAM, IDCANCEL));
    });
    EXPECT_EQ(tip, GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(Languages, OffsetTip, ::testing::ValuesIn(kTips),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
