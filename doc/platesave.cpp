// The document's part of the plate's solid: the plate the export dialog sets, and the STEP or
// STL saved through the safe save after its refusals were found.
#include "base/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "platform/qtapp.h"
#include "platform/translation.h"
#include "res/resource.h"

void CLobrixDoc::SetPlate(const CamPlate& plate) {
    // The defaults of a design without a plate stay implicit: no [Plate] block for them.
    if (plate == PlateOfDesign()) return;
    const StoredDesign before = StoredDesign::Of(Lobrix);
    Lobrix.Plate = plate;
    RecordDesignChange(ID_FILE_EXPORT, before);
}

std::string CLobrixDoc::PlateProductName() const {
    std::string name = GetTitle();
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

std::string CLobrixDoc::PlateErrorText(const cam_export::PlateError& e) {
    using cam_export::PlateError;
    using platform::Format;
    using platform::Tr;
    const std::string value = cnum::Fixed(e.Value, 3), limit = cnum::Fixed(e.Limit, 3);
    switch (e.kind) {
    case PlateError::None:
        break;
    case PlateError::Shape:
        return ExportErrorText(e.shape);
    case PlateError::BadPlate:
        return Format(Tr("Message", "エクスポートできません: 板厚は 0 mm より大きく、板の各値は "
                                    "%1 mm までにしてください。"),
                      {cnum::Shortest(MaxPlateSize)});
    case PlateError::BoreReachesContour:
        return Format(
            Tr("Message",
               "エクスポートできません: 軸穴の直径 %1 mm が輪郭に届きます (%2 mm まで)。"),
            {value, limit});
    case PlateError::KeywayNeedsBore:
        return Format(Tr("Message", "エクスポートできません: 幅 %1 mm のキー溝には、それより大きい"
                                    "軸穴が要ります (軸穴の直径 %2 mm)。"),
                      {value, limit});
    case PlateError::KeywayTooDeep:
        return Format(Tr("Message", "エクスポートできません: キー溝の深さ %1 mm は材料より深くなり"
                                    "ます (%2 mm まで)。"),
                      {value, limit});
    case PlateError::HubTooSmall:
        return Format(Tr("Message", "エクスポートできません: ハブの直径 %1 mm では軸穴とキー溝が"
                                    "収まりません (%2 mm 以上)。"),
                      {value, limit});
    case PlateError::HubReachesContour:
        return Format(
            Tr("Message",
               "エクスポートできません: ハブの直径 %1 mm が輪郭に届きます (%2 mm まで)。"),
            {value, limit});
    case PlateError::ModelFailed:
        return Tr("Message",
                  "エクスポートできません: この輪郭から有効な板の立体を作れませんでした。");
    case PlateError::ModuleMissing:
        return Format(
            Tr("Message", "エクスポートできません: 立体のモジュールを読み込めませんでした: %1"),
            {e.Reason});
    }
    return {};
}

bool CLobrixDoc::SavePlate(const std::string& path) {
    // Refusals before the file is touched, as for the other exports.
    cam_export::PlateLayout layout;
    cam_export::PlateError e =
        cam_export::PreparePlate(Lobrix, exportOptions_, PlateOfDesign(), layout);
    cam_export::PlateSolid solid;
    if (e.kind == cam_export::PlateError::None) e = cam_export::BuildPlate(layout, solid);
    if (e.kind != cam_export::PlateError::None) {
        platform::AppMessageBox(PlateErrorText(e));
        return false;
    }
    {
        // Serialize writes this solid; the pointer goes however the save ends.
        struct Lend {
            const cam_export::PlateSolid*& to;
            ~Lend() { to = nullptr; }
        } lend{exportSolid_};
        exportSolid_ = &solid;
        exportSolidTolerance_ = layout.Tolerance;
        if (!WriteFile(path)) return false;
    }
    ShowUndercutWarning(layout.Undercut);
    return true;
}
