// Language choice and Qt translators.
#include "platform/translation.h"

#include "platform/qtstring.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

namespace platform {
namespace {

// Settles which language the texts appear in and hands out translated, filled-in texts. A setting
// passes from ParseLanguageChoice through ChooseLanguage to InstallLanguage, which swaps the Qt
// translators; after that Tr asks Qt for a text and Format puts the arguments in. g_language and
// the two translator slots last for the whole process, and InstallLanguage alone changes them.
Language g_language = Language::Japanese;

// The installed translators; replaced as a whole when the language changes.
std::unique_ptr<QTranslator>& ProgramTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
std::unique_ptr<QTranslator>& QtTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

void Remove(std::unique_ptr<QTranslator>& translator) {
    if (translator) QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// Qt does not take ownership of an installed translator, so the slot must keep it alive while it
// is in use. When load fails, the slot is left as it was and the new object is freed on return.
bool Install(std::unique_ptr<QTranslator>& slot, const QString& file, const QString& dir) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, dir)) return false;
    QCoreApplication::installTranslator(translator.get());
    slot = std::move(translator);
    return true;
}

} // namespace

std::optional<LanguageChoice> ParseLanguageChoice(std::string_view text) {
    if (text == "auto") return LanguageChoice::Auto;
    if (text == "ja") return LanguageChoice::Japanese;
    if (text == "en") return LanguageChoice::English;
    return std::nullopt;
}

Language SystemLanguage(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) return Language::Japanese;
    // Only the first entry counts: {"en-US", "ja"} gives English. The separator is part of the
    // prefix, so "ja-JP" matches but a longer code such as "jam" does not.
    const QString first = uiLanguages.first();
    if (first == u"C" || first == u"POSIX" || first.isEmpty()) return Language::Japanese;
    if (first == u"ja" || first.startsWith(u"ja-") || first.startsWith(u"ja_"))
        return Language::Japanese;
    return Language::English;
}

Language ChooseLanguage(LanguageChoice commandLine, LanguageChoice profile,
                        const QStringList& uiLanguages) {
    const LanguageChoice choice = commandLine != LanguageChoice::Auto ? commandLine : profile;
    switch (choice) {
    case LanguageChoice::Japanese:
        return Language::Japanese;
    case LanguageChoice::English:
        return Language::English;
    case LanguageChoice::Auto:
        break;
    }
    return SystemLanguage(uiLanguages);
}

bool InstallLanguage(Language language) {
    // Both slots are emptied first, as only one of them is filled below: a translator left from
    // the other language would go on answering.
    Remove(ProgramTranslator());
    Remove(QtTranslator());
    g_language = language;
    if (language == Language::English)
        return Install(ProgramTranslator(), QStringLiteral("lobrix_en"), QStringLiteral(":/i18n"));
    // Japanese texts are the program's own; Qt's buttons and standard dialogs need Qt's.
    return Install(QtTranslator(), QStringLiteral("qtbase_ja"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Language CurrentLanguage() {
    return g_language;
}

std::string Tr(const char* context, const char* source) {
    return FromQ(QCoreApplication::translate(context, source));
}

std::string Tr(const char* context, const std::string& source) {
    return Tr(context, source.c_str());
}

std::string Format(const std::string& text, std::initializer_list<std::string_view> args) {
    // One pass, so that a "%2" inside an argument (a file name) stays as it is.
    const std::vector<std::string_view> values(args);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // One digit only, counted from 1: with the single argument "a", "%10" becomes "a0". A
        // number past the arguments, or a "%" at the end, is copied as it is.
        if (text[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < values.size()) {
            out += values[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace platform
