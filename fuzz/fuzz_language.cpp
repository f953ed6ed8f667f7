// Feeds arbitrary bytes to the language-file reader as a file in a Lang
// folder, in each of the code pages language files come in. A refused file
// must leave the tables as they were; an accepted one must keep every table
// within its row bound.

#include "FuzzSupport.h"
#include "settings/BuiltInTexts.h"
#include "settings/UiTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString &langDir()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + QStringLiteral("/Lang/");
    static const bool made = QDir().mkpath(path);
    Check(made);
    return path;
}

// Russian, Chinese and French files are decoded from 1251, GBK and 1252
// when they are not UTF-8; the input's length picks one.
QString FileNameFor(size_t size)
{
    static const char *const names[] = {"Russian.txt", "ChineseSmpl.txt", "French.txt"};
    return QString::fromLatin1(names[size % 3]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString fileName = FileNameFor(size);
    QFile file(langDir() + fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    UiTexts language(langDir());
    language.loadBuiltInTexts();
    const int result = language.loadLanguageFile(fileName);
    if (result == 0) {
        Check(language.dialogs.size() <= UiTexts::maxRowsPerTable);
        Check(language.captions.size() <= UiTexts::maxRowsPerTable);
        Check(language.textsHints.size() <= UiTexts::maxRowsPerTable);
    } else {
        Check(result == -1);
        Check(language.languageName == QStringLiteral("English"));
        Check(language.dialogs == BuiltInTexts::dialogs());
        Check(language.captions == BuiltInTexts::captions());
        Check(language.textsHints == BuiltInTexts::textsHints());
    }
    for (int row : {-1, 0, 14, 401, UiTexts::maxRowsPerTable})
        (void)(language.dialog(row).size() + language.caption(row).size() + language.textHint(row).size());
    return 0;
}
