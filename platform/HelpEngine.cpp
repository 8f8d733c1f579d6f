#include "HelpEngine.h"

#include "OpenAddress.h"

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
    QFile file(helpFile_);
    // Only a regular file: opening a named pipe would wait for a writer.
    if (!QFileInfo(helpFile_).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The help files are HTML whatever their extension, so the text is set
    // as HTML rather than left to the browser's guess by file name.
    const QString html = QString::fromUtf8(file.readAll());

    if (!window_) {
        window_ = new QTextBrowser;
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->resize(640, 480);
        // Links go through FollowLink: pages of the help open in place,
        // addresses only through the checked opener.
        window_->setOpenLinks(false);
        QObject::connect(window_, &QTextBrowser::anchorClicked, window_, [this](const QUrl& link) { FollowLink(link); });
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
    const QUrl page = link.isRelative() ? window_->document()->baseUrl().resolved(link) : link;
    const QString folder = QFileInfo(helpFile_).absolutePath() + QLatin1Char('/');
    const QFileInfo target(page.toLocalFile());
    if (!page.isLocalFile() || !target.absoluteFilePath().startsWith(folder) || !target.isFile())
        return;
    window_->setSource(page, QTextDocument::HtmlResource);
}
