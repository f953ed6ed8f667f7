#pragma once
// The help page that comes with the program, shown in the desktop's
// browser, or where none is registered in a help window of the program.
// A page that is not there at all is named in a message, so the user knows
// what is missing.

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace HelpPage {

// Opens programDir's help.html, at section when one is given. Without a
// browser and without the page, shows noBrowserMessage over parent, with
// the page's path for %1.
void open(QWidget *parent, const QString &programDir, const QString &section, const QString &noBrowserMessage);

// The title of the program's own help window, in the interface language.
void setWindowTitle(const QString &title);

// Tests decide whether the desktop opens a page: the opener gets the page
// and says whether it was shown. An empty opener asks the desktop again.
using Opener = std::function<bool(const QUrl &page)>;
void setOpener(Opener opener);

} // namespace HelpPage
