// The help window: the help file's HTML, links kept inside the help folder.
#include "platform/widgets/HelpEngine.h"

#include "platform/OpenAddress.h"
#include "platform/RegularFile.h"
#include "platform/widgets/ErrorBox.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

HelpEngine::~HelpEngine()
{
    delete window_.data();
}

void HelpEngine::SetHelpFile(const QString& path)
{
    helpFile_ = path;
    helpFile_.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool HelpEngine::ShowContents()
{
    if (helpFile_.isEmpty())
        return false;
    const QString page = PageInsideHelp(helpFile_);
    if (page.isEmpty())
        return false;
    // A help page is a few kilobytes; a file of megabytes is no help page.
    constexpr int64_t maxHelpBytes = 4 * 1024 * 1024;
    const FileRead read = ReadRegularFile(page, maxHelpBytes);
    if (read.Outcome != FileReadOutcome::Read)
        return false;
    // The help files are HTML whatever their extension, so the text is set
    // as HTML rather than left to the browser's guess by file name.
    const QString html = QString::fromUtf8(read.Bytes);

    if (!window_) {
        window_ = new QTextBrowser;
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->resize(640, 480);
        // Links go through FollowLink: pages of the help open in place,
        // addresses only through the checked opener.
        window_->setOpenLinks(false);
        QObject::connect(window_, &QTextBrowser::anchorClicked, window_,
            [this](const QUrl& link) { CallGuarded([&] { FollowLink(link); }); });
    }
    const QString folder = QFileInfo(helpFile_).absolutePath();
    window_->setSearchPaths({folder});
    window_->document()->setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    window_->setHtml(html);
    const QString title = window_->documentTitle();
    window_->setWindowTitle(title.isEmpty() ? QFileInfo(helpFile_).fileName() : title);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

void HelpEngine::FollowLink(const QUrl& link)
{
    if (IsOpenableAddress(link.toString())) {
        OpenAddress(link.toString());
        return;
    }
    if (link.isRelative() && link.path().isEmpty()) {
        window_->scrollToAnchor(link.fragment());
        return;
    }
    // Another page of the help, HTML like the first; nothing outside the
    // help file's folder is shown.
    const QUrl target = link.isRelative() ? window_->document()->baseUrl().resolved(link) : link;
    if (!target.isLocalFile())
        return;
    const QString page = PageInsideHelp(target.toLocalFile());
    if (page.isEmpty())
        return;
    window_->setSource(QUrl::fromLocalFile(page), QTextDocument::HtmlResource);
}

QString HelpEngine::PageInsideHelp(const QString& path) const
{
    // Both sides resolved: a link in the help folder may point anywhere,
    // and the folder itself may be reached through one.
    const QString folder = QFileInfo(QFileInfo(helpFile_).absolutePath()).canonicalFilePath();
    const QFileInfo page(QFileInfo(path).canonicalFilePath());
    // Only a regular file: opening a named pipe would wait for a writer.
    if (folder.isEmpty() || !page.isFile() || !page.filePath().startsWith(folder + QLatin1Char('/')))
        return QString();
    return page.filePath();
}
