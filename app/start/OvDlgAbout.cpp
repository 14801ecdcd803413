/*
 * Builds the whole dialog in its constructor: icon and notice on top, a read-only build time below
 * them and a centred OK button at the bottom. Nothing changes afterwards, and the build time is
 * read back from the field that shows it.
 */
#include "OvDlgAbout.h"

#include "OvImageResource.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

OvDlgAbout::OvDlgAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OvDlgAboutClass"));
    setWindowTitle(tr("About"));
    resize(387, 249);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto* iconColumn = new QVBoxLayout;
    auto* icon = new QLabel(this);
    icon->setFixedSize(50, 50);
    // Fits the pixmap to the 50 by 50 label, whatever its own size.
    icon->setScaledContents(true);
    icon->setPixmap(GetPngPixmap(QStringLiteral("orve")));
    iconColumn->addWidget(icon);
    // Takes up the column's spare height, so the icon stays at the top beside the text.
    iconColumn->addItem(new QSpacerItem(20, 17, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* textColumn = new QVBoxLayout;
    auto* site = new QLabel(tr("Orve - geoscience mapping and interpretation"), this);
    site->setMinimumSize(25, 20);
    auto* notice = new QTextEdit(this);
    notice->setReadOnly(true);
    notice->setPlainText(tr("Surfaces, scattered points, gridding, contours and their views in one project."));
    textColumn->addWidget(site);
    textColumn->addWidget(notice);
    auto* top = new QHBoxLayout;
    top->addLayout(iconColumn);
    top->addLayout(textColumn);
    // Spans both grid columns, which the build time row uses separately for its label and field.
    layout->addLayout(top, 0, 0, 1, 2);
    layout->addItem(new QSpacerItem(188, 16, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);

    layout->addWidget(new QLabel(tr("Build Time"), this), 2, 0);
    m_pBuildTime = new QLineEdit(this);
    m_pBuildTime->setReadOnly(true);
    // The time shown is when the running executable's file was last modified, so anything that
    // rewrites that file changes it.
    m_pBuildTime->setText(QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(Qt::TextDate));
    layout->addWidget(m_pBuildTime, 2, 1);

    auto* buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the button in the middle.
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setMinimumSize(90, 30);
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString OvDlgAbout::GetBuildTimeText() const
{
    return m_pBuildTime->text();
}
