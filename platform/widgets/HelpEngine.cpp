// The help window: the help file's HTML, links kept inside the help folder.
#include "platform/widgets/HelpEngine.h"

#include "platform/OpenAddress.h"
#include "platform/RegularFile.h"
#include "platform/widgets/ErrorBox.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QtMath>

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

    const bool made = !window_;
    if (made) {
        window_ = new QTextBrowser(owner_);
        // A window of the owner's: Qt names the owner to the window system
        // (WM_TRANSIENT_FOR on X11, the toplevel's parent on Wayland) only
        // for a dialog's type, so a tiling desktop floats it beside the game
        // rather than tiling the game aside. It stays resizable.
        window_->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        // Escape, Ctrl+W and Ctrl+F4 close it, as they close a help viewer,
        // with any other close key of the desktop's (Qt's X11 keys lack
        // Ctrl+F4).
        auto* closing = new QAction(window_);
        QList<QKeySequence> keys{
            QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)};
        for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
            if (!keys.contains(key))
                keys << key;
        closing->setShortcuts(keys);
        closing->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(closing, &QAction::triggered, window_, &QWidget::close);
        window_->addAction(closing);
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
    // A window the player has sized keeps its size.
    if (made)
        FitToText();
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

void HelpEngine::FitToText()
{
    // Lines of a comfortable length, not much wider than the text needs; as
    // tall as the page, within three quarters of the screen either way.
    constexpr int narrowest = 320, readableWidth = 600;
    const QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() * 3 / 4 : QSize(800, 600);
    // Measured in the font the browser gives its page once polished.
    window_->ensurePolished();
    QTextDocument& page = *window_->document();
    page.setTextWidth(-1);
    const int frame = 2 * window_->frameWidth();
    // Room for the scroll bar is kept either way, so the text wraps at the
    // width measured here whether or not the bar shows.
    const int scrollBar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
    const int textWidth = qBound(
        qMin(narrowest, room.width()), qCeil(page.idealWidth()), qMin(readableWidth, room.width() - frame - scrollBar));
    page.setTextWidth(textWidth);
    const int textHeight = qCeil(page.size().height());
    page.setTextWidth(-1); // the browser wraps at its own width from here on
    window_->resize(qMin(room.width(), textWidth + frame + scrollBar), qMin(room.height(), textHeight + frame));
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
