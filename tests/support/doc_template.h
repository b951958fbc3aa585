// Test helpers for framework tests that run a document template of their own classes:
// the strings it needs (its document string and the application title) and the template.
#pragma once

#include "platform/qtcommand.h"
#include "platform/qtdocument.h"
#include "platform/resources.h"

#include <memory>

namespace testsupport {

inline constexpr int kTemplateId = 128;

// A cam text file as the document type: "*.txt" files, shown as "Lobrix".
inline constexpr const char* kTemplateDocString = "Lobrix\n\nLobrix\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt";

// The document string of kTemplateId and the application title; nullptr for any other id,
// so a test with more strings can end its own table with this one.
inline const char* TemplateString(int id) {
    switch (id) {
    case kTemplateId:
        return kTemplateDocString;
    case platform::kIdsAppTitle:
        return "Lobrix";
    default:
        return nullptr;
    }
}

// Resources holding those strings only (no menus, accelerators or pictures).
inline const platform::Resources& TemplateResources() {
    static const platform::Resources r = [] {
        platform::Resources res;
        res.loadString = &TemplateString;
        return res;
    }();
    return r;
}

// A single-document template creating the test's document, frame and view classes.
template <class Doc, class Frame, class View>
std::unique_ptr<platform::SingleDocTemplate> MakeDocTemplate(int resourceId = kTemplateId) {
    return std::make_unique<platform::SingleDocTemplate>(
        resourceId, [] { return std::make_unique<Doc>(); },
        [] { return std::make_unique<Frame>(); }, [] { return std::make_unique<View>(); });
}

} // namespace testsupport
