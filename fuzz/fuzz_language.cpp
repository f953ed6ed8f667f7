// Feeds arbitrary bytes to the language-file reader, in each of the code
// pages language files come in. A refused file must leave the tables as they
// were; an accepted one must keep every table within its row bound.

#include "FuzzSupport.h"
#include "platform/IniFile.h"
#include "texts/BuiltInTexts.h"
#include "texts/KnownLanguages.h"
#include "texts/UiTexts.h"

#include <cstddef>
#include <cstdint>

namespace {

// Russian, Chinese and French files are decoded from 1251, GBK and 1252
// when they are not UTF-8; the input's length picks one.
int CodePageFor(size_t size)
{
    static const char *const names[] = {"Russian.txt", "ChineseSmpl.txt", "French.txt"};
    return KnownLanguages::codePageOfFile(QString::fromLatin1(names[size % 3]));
}

// The English tables, built once: every run starts from a copy, which shares
// the lists, instead of building some seven hundred strings again.
const UiTexts &English()
{
    static const UiTexts english = [] {
        UiTexts texts{QString()};
        texts.loadBuiltInTexts();
        return texts;
    }();
    return english;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    UiTexts language = English();
    const int result = language.loadLanguage(IniFile::fromBytes(bytes, CodePageFor(size)));
    if (result == 0) {
        Check(language.dialogs.size() <= UiTexts::maxRowsPerTable);
        Check(language.captions.size() <= UiTexts::maxRowsPerTable);
        Check(language.textsHints.size() <= UiTexts::maxRowsPerTable);
    } else {
        Check(result == -1);
        Check(language.languageName == QStringLiteral("English"));
        // Built apart from the copy the run started from, so the check does
        // not pass merely because both share the same lists.
        static const QStringList dialogs = BuiltInTexts::dialogs();
        static const QStringList captions = BuiltInTexts::captions();
        static const QStringList textsHints = BuiltInTexts::textsHints();
        Check(language.dialogs == dialogs);
        Check(language.captions == captions);
        Check(language.textsHints == textsHints);
    }
    // Rows inside and past tables of any length, and runs read past either end.
    (void)(language.text(DialogText::NotesFileCorrupt).size() + language.text(CaptionText::ShortcutRefused).size()
           + language.text(HintText::CloseProgram).size() + language.text(CaptionText::ProductName, -1).size()
           + language.text(DialogText::FirstTip, UiTexts::maxRowsPerTable).size());
    return 0;
}
