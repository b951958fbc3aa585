// The document's part of the G-code: the profile cut of the design's cutter path, with the
// export dialog's values, saved through the safe save after its refusals were found. The
// bytes are lobrix-cli export --gcode's for the same options.
#include "base/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "export/exportfile.h"
#include "platform/paths.h"
#include "platform/qtapp.h"
#include "platform/translation.h"

platform::FileType CLobrixDoc::GcodeFileType() {
    return {platform::Tr("Dialog", "G コード (*.nc *.ngc *.gcode)"), ".nc"};
}

// Works on a copy, so the two export values are laid over the G-code settings without changing
// Gcode itself. SaveGcode calls this for its check and Serialize calls it again for the write; the
// two agree because nothing between them changes the options or the path.
cam_export::GcodeOptions CLobrixDoc::GcodeOfDesign() const {
    cam_export::GcodeOptions o = Gcode;
    o.CutterRadius = exportOptions_.CutterRadius;
    o.Tolerance = exportOptions_.Tolerance;
    o.Design = platform::FileNameOf(GetPathName());
    return o;
}

std::string CLobrixDoc::GcodeErrorText(cam_export::GcodeIssue issue,
                                       const cam_export::GcodeOptions& o) {
    using cam_export::GcodeIssue;
    using platform::Format;
    using platform::Tr;
    const std::string most = cnum::Shortest(cam_export::MaxCamSize);
    // There is no default case: None leaves the switch and ends at the empty text below.
    switch (issue) {
    case GcodeIssue::None:
        break;
    case GcodeIssue::NoCutter:
        return Format(Tr("Message", "G コードを書き出せません: カッター半径 %1 mm では工具経路が"
                                    "ありません。0 mm より大きくしてください。"),
                      {cnum::Shortest(o.CutterRadius)});
    case GcodeIssue::BadFeed:
        return Format(Tr("Message", "G コードを書き出せません: 送り速度 %1 mm/min は 0 mm/min "
                                    "より大きくしてください。"),
                      {cnum::Shortest(o.Feed)});
    case GcodeIssue::BadSpindle:
        return Format(
            Tr("Message",
               "G コードを書き出せません: 主軸回転数 %1 rpm は 0 rpm 以上にしてください。"),
            {cnum::Shortest(o.Spindle)});
    case GcodeIssue::BadSafeHeight:
        return Format(Tr("Message", "G コードを書き出せません: 安全高さ %1 mm は 0 mm より大きく "
                                    "%2 mm までにしてください。"),
                      {cnum::Shortest(o.SafeHeight), most});
    // One issue covers too many passes and too great a depth, so the text quotes the depth, the
    // step and both limits.
    case GcodeIssue::BadDepth:
        return Format(Tr("Message", "G コードを書き出せません: 切込み深さ %1 mm を 1 回 %2 mm "
                                    "ずつでは %3 回を超えます (深さは %4 mm まで)。"),
                      {cnum::Shortest(o.Depth), cnum::Shortest(o.StepDown),
                       std::to_string(cam_export::MaxDepthPasses), most});
    }
    return {};
}

bool CLobrixDoc::SaveGcode(const std::string& path) {
    // Refusals before the file is touched, as for the other exports.
    cam_export::CamShape shape;
    // Fills shape with the path to cut, or says in e why the design has none.
    const cam_export::ShapeError e = cam_export::PrepareCut(Lobrix, exportOptions_, shape);
    if (e.kind != cam_export::ShapeError::None) {
        platform::AppMessageBox(ExportErrorText(e));
        return false;
    }
    const cam_export::GcodeOptions o = GcodeOfDesign();
    // The check needs the finished shape, so it comes after PrepareCut. The same o goes into the
    // message, which therefore quotes the values that were refused.
    if (const cam_export::GcodeIssue issue = cam_export::CheckGcode(shape, o);
        issue != cam_export::GcodeIssue::None) {
        platform::AppMessageBox(GcodeErrorText(issue, o));
        return false;
    }
    // Serialize picks the G-code writer by the file name, so path must carry a G-code extension
    // here.
    return WriteShapeFile(path, shape);
}
