// The language of the program's texts and the translation look-up. Japanese is the
// source language: its texts are the program's own; English comes from lobrix_en.qm.
#pragma once

#include <QStringList>
#include <QtGlobal> // QT_TRANSLATE_NOOP for the files that mark texts

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Language { Japanese, English };

// A language asked for by --lang or the profile's [General] Language: "auto" follows the
// system. Nothing for any other text.
enum class LanguageChoice { Auto, Japanese, English };
std::optional<LanguageChoice> ParseLanguageChoice(std::string_view text);

// Profile section and key of the language setting ("auto", "ja" or "en").
inline constexpr const char* kGeneralSection = "General";
inline constexpr const char* kLanguageKey = "Language";

// Japanese when the first UI language is Japanese or the C/POSIX locale (or none),
// English for any other.
Language SystemLanguage(const QStringList& uiLanguages);
// The command line wins over the profile; both "auto" leave it to the system.
Language ChooseLanguage(LanguageChoice commandLine, LanguageChoice profile,
                        const QStringList& uiLanguages);

// Installs the translators of `language` (the program's English, or Qt's own Japanese
// for its standard dialogs and buttons) in place of any installed before. False when a
// translation file could not be loaded (the texts then stay as they were).
bool InstallLanguage(Language language);
// The language last installed; Japanese before any.
Language CurrentLanguage();

// The translation of a source text in a context, UTF-8; the text itself when there is
// none. lupdate reads Tr like QCoreApplication::translate.
std::string Tr(const char* context, const char* source);
std::string Tr(const char* context, const std::string& source);
// A translated text with %1, %2, ... replaced by the arguments, each as it is (no locale):
// Format(Tr("Message", "%1 ..."), {name}).
std::string Format(const std::string& text, std::initializer_list<std::string_view> args);

} // namespace platform
