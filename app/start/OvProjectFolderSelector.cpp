/*
 * Asks for a project name and a folder and joins them into the path of the project file. OK checks
 * the fields, asks before taking a path that already exists, and only then accepts the dialog. The
 * length check, the existence check and the returned path share one composing function, so they
 * agree on the same file name. Asking for the path runs the field checks again, since the edits
 * can be changed through their getters.
 */
#include "OvProjectFolderSelector.h"

#include "OvUiPrompts.h"

#include <QLocale>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

OvProjectFolderSelector::OvProjectFolderSelector(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OvProjectFolderSelectorClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setWindowTitle(tr("New Project"));
    resize(445, 174);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);

    auto* notes = new QTextEdit(this);
    notes->setReadOnly(true);
    notes->setMinimumHeight(30);
    notes->setMaximumHeight(100);
    layout->addWidget(notes, 0, 0, 1, 3);

    // 80 pixels at the least; wider when the font needs it, so no label is cut.
    const auto fitLabel = [](QLabel* label) { label->setFixedWidth(qMax(80, label->sizeHint().width())); };
    auto* nameLabel = new QLabel(tr("Project Name"), this);
    fitLabel(nameLabel);
    m_pName = new QLineEdit(this);
    layout->addWidget(nameLabel, 1, 0);
    layout->addWidget(m_pName, 1, 1);
    layout->addItem(new QSpacerItem(75, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 2);

    auto* folderLabel = new QLabel(tr("Location"), this);
    fitLabel(folderLabel);
    m_pFolder = new QLineEdit(this);
    auto* browse = new QPushButton(tr("Browse..."), this);
    browse->setFixedWidth(75);
    layout->addWidget(folderLabel, 2, 0);
    layout->addWidget(m_pFolder, 2, 1);
    layout->addWidget(browse, 2, 2);

    layout->addItem(new QSpacerItem(20, 23, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setFixedWidth(75);
    buttons->addWidget(m_pOk);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setFixedWidth(75);
    buttons->addWidget(cancel);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addLayout(buttons, 4, 0, 1, 3);

    connect(m_pOk, &QPushButton::released, this, &OvProjectFolderSelector::slotOK);
    connect(browse, &QPushButton::released, this, &OvProjectFolderSelector::slotBrowse);
    connect(cancel, &QPushButton::released, this, &QDialog::reject);
}

void OvProjectFolderSelector::slotBrowse()
{
    const QString folder = OvUiPrompts::GetExistingDirectory(this, tr("Select a Folder"), QString());
    // An empty answer keeps the folder already entered.
    if (!folder.isEmpty())
        m_pFolder->setText(folder);
}

void OvProjectFolderSelector::slotOK()
{
    // By the time this fails, the message has been shown and the focus moved; the dialog stays
    // open for a correction.
    if (!_validate())
        return;
    // The first save would replace an existing project file: the user decides now.
    const QString path = composePath();
    if (QFileInfo::exists(path)) {
        const QMessageBox::StandardButton answer = OvUiPrompts::Question(
            this, tr("Warning!"), QStringLiteral("[") + path + QStringLiteral("] ") + tr("already exists. Do you want replace it?"),
            QMessageBox::Yes | QMessageBox::Cancel);
        // Any answer but Yes returns to the dialog with the focus on the name, so that another can
        // be entered.
        if (answer != QMessageBox::Yes) {
            m_pName->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    accept();
}

// The result is always false, so that a check can report its error and fail in one return
// statement.
bool OvProjectFolderSelector::fail(QLineEdit* field, const QString& text)
{
    OvUiPrompts::Critical(this, tr("Error"), text, QMessageBox::Ok);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

// The checks stop at the first failure, so one message is shown at a time. The path is composed
// only after both fields have passed the earlier tests.
bool OvProjectFolderSelector::_validate()
{
    const QString name = m_pName->text();
    const QString folder = m_pFolder->text();
    if (name.isEmpty())
        return fail(m_pName, tr("Project name can not be empty."));
    if (folder.isEmpty())
        return fail(m_pFolder, tr("Project folder name can not be empty."));
    // This also refuses a path that does not exist; the dialog creates no folder.
    if (!QFileInfo(folder).isDir())
        return fail(m_pFolder, tr("Folder is invalid!"));
    // Counts UTF-16 units, not bytes, so a name of 255 passes here and can still fail the byte
    // check at the end.
    if (name.size() >= 256)
        return fail(m_pName, tr("Length of project name must less than 256!"));
    // Letters and digits of any script pass, but slashes, backslashes and colons do not, so the
    // name stays a single path component. Characters stored as surrogate pairs are refused,
    // because each half is tested alone and is no letter.
    for (const QChar c : name) {
        if (!c.isLetter() && !c.isDigit() && !c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char('_'))
            return fail(m_pName, tr("Project name is invalid!"));
    }
    // The loop lets white space through, so a name made of nothing else is caught here.
    if (name.trimmed().isEmpty())
        return fail(m_pName, tr("Project name is invalid!"));
    // The project file, and the temporary file that replaces it on save (its name plus
    // seven characters), must fit the file system's 255-byte names.
    if (QFileInfo(composePath()).fileName().toUtf8().size() + 7 > 255)
        return fail(m_pName, tr("Project name is too long for a file name."));
    return true;
}

// With plain ASCII, a name of 243 letters becomes a file name of 248 bytes, and 248 + 7 = 255
// still passes the check in _validate; 244 letters fail.
QString OvProjectFolderSelector::composePath() const
{
    QString folder = m_pFolder->text();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    QString name = m_pName->text();
    // Case is ignored and the typed spelling kept: "Map.Orve" stays as it is, while "Map" becomes
    // "Map.orve".
    if (name.right(5).toUpper() != QStringLiteral(".ORVE"))
        name += QStringLiteral(".orve");
    // On Windows this turns backslashes into forward slashes.
    return QDir::fromNativeSeparators(folder + name);
}

QString OvProjectFolderSelector::GetProjectFilePath()
{
    // Invalid fields bring up a message box here too, so this is not a silent getter. It does not
    // ask about an existing file; only slotOK does.
    if (!_validate())
        return QString();
    return composePath();
}
