#pragma once
// The help page that comes with the program, shown in the desktop's
// browser. Without a browser (or a launcher that finds one) nothing would
// appear but a line on standard error: the user is told in a message.

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace HelpPage {

// Opens programDir's help.html, at section when one is given. When the
// desktop cannot open it, shows noBrowserMessage over parent, with the
// page's path for %1 so the user can open it by hand.
void open(QWidget *parent, const QString &programDir, const QString &section, const QString &noBrowserMessage);

// Tests decide whether the desktop opens a page: the opener gets the page
// and says whether it was shown. An empty opener asks the desktop again.
using Opener = std::function<bool(const QUrl &page)>;
void setOpener(Opener opener);

} // namespace HelpPage
