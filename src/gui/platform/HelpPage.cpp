#include "platform/HelpPage.h"

#include "platform/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <utility>

namespace {

HelpPage::Opener &opener()
{
    static HelpPage::Opener o;
    return o;
}

bool openPage(const QUrl &page)
{
    return opener() ? opener()(page) : QDesktopServices::openUrl(page);
}

} // namespace

namespace HelpPage {

void open(QWidget *parent, const QString &programDir, const QString &section, const QString &noBrowserMessage)
{
    const QString file = programDir + QStringLiteral("help.html");
    QUrl page = QUrl::fromLocalFile(file);
    if (!section.isEmpty())
        page.setFragment(section);
    if (openPage(page))
        return;
    MessageBox::show(parent, noBrowserMessage.arg(QDir::toNativeSeparators(file)), MessageBox::Icon::warning,
                     MessageBox::Buttons::Ok);
}

void setOpener(Opener newOpener)
{
    opener() = std::move(newOpener);
}

} // namespace HelpPage
