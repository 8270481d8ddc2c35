#include "ui/support/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

#include "lib/core/file_names.h"
#include "ui/support/qt_text.h"

namespace trwk {

namespace {

// The window a box or dialog belongs to: the active one (the main window, even while it is
// disabled for the dialog, keeps the dialog above it and centred on it), else the program's
// main window, so that no box or dialog ever goes behind it. Before the main window is shown
// (at start-up) there is none: the box stands in the middle of the screen.
QWidget* OwnerWindow(QWidget* mainWindow)
{
    QWidget* window = QApplication::activeWindow();
    if (!window) window = QApplication::activeModalWidget();
    if (!window && mainWindow && mainWindow->isVisible()) window = mainWindow;
    return window;
}

// A message box that shows each line of a message on one line, as it is written (the About
// box's lines and the lines of a message alike). Qt's own box wraps a text wider than half
// the screen (at most 500 pixels); this one wraps only when a line is wider than the screen
// can show.
class MessageBox : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        // The box sizes itself again at every layout request: wrapping the text once more.
        if (event->type() == QEvent::LayoutRequest && isVisible()) {
            // Past QMessageBox's own handling, which would wrap the text at its width again.
            const bool handled = QDialog::event(event);  // NOLINT(bugprone-parent-virtual-call)
            FitLines();
            return handled;
        }
        return QMessageBox::event(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        FitLines();
    }

private:
    void FitLines()
    {
        auto* label = findChild<QLabel*>("qt_msgbox_label");
        if (!label || !label->wordWrap() || !layout()) return;
        label->setWordWrap(false);
        layout()->activate();
        const int width = layout()->totalMinimumSize().width();
        const int available = screen() ? screen()->availableGeometry().width() : width;
        if (width > available) {
            label->setWordWrap(true);
            return;
        }
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                         : layout()->totalMinimumSize().height();
        // Placed by its new size where Qt placed it by the wrapped one: centred on its owner.
        const QPoint centre = geometry().center();
        setFixedSize(width, height);
        move(pos() + centre - geometry().center());
    }
};

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Information:
            break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons ButtonsOf(Buttons buttons)
{
    switch (buttons) {
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(Answer answer)
{
    switch (answer) {
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

Answer AnswerOf(int button, Buttons buttons)
{
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            break;
    }
    // Closed some other way: the answer of Escape.
    switch (buttons) {
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
            return Answer::Cancel;
        case Buttons::Ok:
            break;
    }
    return Answer::Ok;
}

namespace {

std::optional<FileChoice> ChoiceOf(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::string fullPath = ToUtf8(dialog.selectedFiles().constFirst());
    return FileChoice{FileNameOfPath(fullPath), fullPath};
}

void PrepareFileDialog(QFileDialog& dialog, const FileRequest& request)
{
    dialog.setWindowTitle(FromUtf8(request.title));
    dialog.setDirectory(FromUtf8(request.folder));
    const QString filter = DialogFilter(request);
    dialog.setNameFilter(filter);
    dialog.selectNameFilter(filter);
    // Qt's own dialog, whatever the desktop: it appends the default extension before it asks
    // whether to replace a file, so the question is asked about the file really written.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The size, type and date columns as wide as their texts, the name taking the rest, in a
    // dialog wide enough for all of them.
    if (auto* view = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QFontMetrics metrics(dialog.font());
    QSize size = dialog.sizeHint().expandedTo(
        QSize(metrics.averageCharWidth() * 115, metrics.lineSpacing() * 30));
    // On the screen whole, however small it is.
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    // The places list as wide as its names ("Computer", the home folder's) in this font, but
    // never more than a fifth of the dialog: on a small screen the files' columns come first.
    if (auto* sidebar = dialog.findChild<QListView*>("sidebar"))
        sidebar->setMinimumWidth(std::min(
            sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() + 2 * sidebar->spacing(),
            size.width() / 5));
    dialog.resize(size);
}

}  // namespace

QString DialogFilter(const FileRequest& request)
{
    QString label = FromUtf8(request.filterLabel);
    const QString pattern = FromUtf8(request.filterPattern);
    if (pattern.isEmpty() || label.contains("(" + pattern + ")")) return label;
    return label + " (" + pattern + ")";
}

void PrepareMessageBox(QMessageBox& box, const MessageRequest& request)
{
    box.setIcon(IconOf(request.icon));
    box.setWindowTitle(FromUtf8(request.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromUtf8(request.text));
    box.setStandardButtons(ButtonsOf(request.buttons));
    box.setDefaultButton(ButtonOf(request.defaultAnswer));
}

void PrepareOpenDialog(QFileDialog& dialog, const FileRequest& request)
{
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
}

void PrepareSaveDialog(QFileDialog& dialog, const FileRequest& request)
{
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, request.mergeIntoExisting);
    if (request.mergeIntoExisting)
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Import"));
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(FromUtf8(request.defaultExtension));
    if (!request.initialName.empty()) dialog.selectFile(FromUtf8(request.initialName));
}

Answer QtPrompts::Show(const MessageRequest& request)
{
    MessageBox box(OwnerWindow(mainWindow));
    PrepareMessageBox(box, request);
    return AnswerOf(box.exec(), request.buttons);
}

std::optional<FileChoice> QtPrompts::OpenFileDialog(const FileRequest& request)
{
    QFileDialog dialog(OwnerWindow(mainWindow));
    PrepareOpenDialog(dialog, request);
    return ChoiceOf(dialog);
}

std::optional<FileChoice> QtPrompts::SaveFileDialog(const FileRequest& request)
{
    QFileDialog dialog(OwnerWindow(mainWindow));
    PrepareSaveDialog(dialog, request);
    return ChoiceOf(dialog);
}

void QtPrompts::SetBusy(bool busy)
{
    if (busy) {
        ++busyDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth > 0) {
        --busyDepth;
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace trwk

#include "qt_prompts.moc"
