// The profile listing's CSV (the columns of lobrix-cli table) with the exact contour point
// of each row's angle after them.
#include "export/csvwriter.h"

#include "export/profilecsv.h"
#include "model/analysis.h"
#include "platform/archive.h"

namespace cam_export {

bool WriteCsv(const CLobrix& cam, platform::Archive& ar) {
    std::vector<ProfileColumn> columns = ProfileTableColumns(cam);
    columns.push_back(
        {"contour_x_mm", [](const CLobrix& m, const ProfilePoint& row, const MotionJerk& law) {
             return ContourPointFor(m, row.Theta, {law.y, law.v, law.a}).x;
         }});
    columns.push_back(
        {"contour_y_mm", [](const CLobrix& m, const ProfilePoint& row, const MotionJerk& law) {
             return ContourPointFor(m, row.Theta, {law.y, law.v, law.a}).y;
         }});
    if (!ar.WriteString(ProfileCsv(cam, columns))) {
        ar.Abandon();
        return false;
    }
    return true;
}

} // namespace cam_export
