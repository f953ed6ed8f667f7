#include "platform/HelpPage.h"

#include "platform/HelpWindow.h"
#include "platform/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

namespace {

HelpPage::Opener &opener()
{
    static HelpPage::Opener o;
    return o;
}

QString &windowTitle()
{
    static QString title = QStringLiteral("Pinvale Help");
    return title;
}

QPointer<HelpWindow> &helpWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

// Qt hands a page to xdg-open and counts it shown once xdg-open starts,
// whether or not anything then shows it: whether a program is registered
// for web pages is asked first.
bool browserRegistered()
{
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(2000))
        return true; // no answer is no proof of no browser: the desktop has its say
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool openPage(const QUrl &page)
{
    if (opener())
        return opener()(page);
    return browserRegistered() && QDesktopServices::openUrl(page);
}

void showInHelpWindow(const QUrl &page)
{
    QPointer<HelpWindow> &window = helpWindow();
    if (!window)
        window = new HelpWindow;
    window->setWindowTitle(windowTitle());
    window->showPage(page);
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
    if (QFileInfo::exists(file)) {
        showInHelpWindow(page);
        return;
    }
    MessageBox::show(parent, noBrowserMessage.arg(QDir::toNativeSeparators(file)), MessageBox::Icon::warning,
                     MessageBox::Buttons::Ok);
}

void setWindowTitle(const QString &title)
{
    windowTitle() = title;
    if (helpWindow())
        helpWindow()->setWindowTitle(title);
}

void setOpener(Opener newOpener)
{
    opener() = std::move(newOpener);
}

} // namespace HelpPage
