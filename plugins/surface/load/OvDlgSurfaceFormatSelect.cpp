/*
 * Lets the user choose a grid file and its format, shows the start of both the file and a sample,
 * and reports the choice only when the two match. The format number ties the parts together: it is
 * the row in the list and the index into the label and sample tables. Choosing a file stores its
 * name and first line, choosing a row stores the format, and slotOK compares the stored line with
 * the stored format. The signals go out before the dialog closes, the format first.
 */
#include "OvDlgSurfaceFormatSelect.h"

#include "OvFileDialogs.h"
#include "OvUiPrompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>

namespace {

QFrame* horizontalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Appending can leave the view at the end of the text; putting the cursor at the start brings the
// first lines back into sight.
void moveToStart(QTextEdit* edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    edit->setTextCursor(cursor);
}

// The order must follow enum_SURF_FORMAT, because GetFormatSample uses the format number as index.
// There are ten entries, two more than the list has rows. Adjacent literals join into one string,
// so the comma closing an entry matters: without it two samples would merge and the later ones
// would move up by one.
const char* const kSamples[] = {
    // DSAA
    "DSAA\n"
    "$ 443 235\n"
    "$ 403500 425600\n"
    "$ 4788700 4800400\n"
    "$ 340 2050\n"
    "1.70141E+038 1.70141E+038 1706.8571390555 1710.4263015877 1715.3720925318 1720.8855372169 "
    "1726.4981026133 1732.0063155232 1737.3212811064 1.70141E+038 ... ...\n",
    // DSBB
    "DSBB \n"
    "\t\tvalue(Inlinecount %d) value ( XxlineCount %d ) value( xmin %f )\n"
    "\t\tvalue(xmax %f)  value( ymin %f ) value( ymax %f )\n"
    "\t\tvalue(zmin %f ) value( zmax %f ) \n",
    // DSRB
    "DSRB \n"
    "\t\tvalue(Inlinecount %d) value ( XxlineCount %d ) value( xmin %f )\n"
    "\t\tvalue(xmax %f)  value( ymin %f ) value( ymax %f )\n"
    "\t\tvalue(zmin %f ) value( zmax %f ) \n",
    // CPS-3
    "FSASCI 0 1 \"Computed\" 0 1E30 0\n"
    "FSATTR 0 0\n"
    "!Grid Lattice: Generic Binset\n"
    "!VOI Box XMIN: 403500.000000 XMAX: 425600.000000\n"
    "!VOI Box YMIN: 4788700.000000 YMAX: 4800400.000000\n"
    "!XINC: 50.000000 YINC: 50.000000\n"
    "!NCOL: 443 NROW: 235\n"
    "!Binset origin: 403500.000000 4788700.000000, rotation 0\n"
    "->Top Tarbert\n"
    "1706.857 1710.426 1715.372 1720.886 1726.498\n"
    "1732.006 1737.321 1742.571 1747.884 1753.263\n"
    "...\n",
    // ZMAP
    "!\n"
    "!     FILE NAME : Rebbrion Reflectance(5x4, 136.2  135.3)\n"
    "!\n"
    "@Rebbrion Reflectance HEADER, GRID, 5\n"
    "15,  1.000000e+30,   7,   1\n"
    "235, 443, 403500.000000, 425600.000000, 4788700.000000, 4800400.000000\n"
    "0.0000000E+00,  0.0000000E+00,  0.0000000E+00\n"
    "@\n"
    "+ Grid data starts after this line\n"
    "  0.1706857E+04  0.1710426E+04  0.1715372E+04  0.1720886E+04  0.1726498E+04\n"
    "  0.1732006E+04  0.1737321E+04  0.1742571E+04  0.1747884E+04  0.1753263E+04\n"
    "  0.1758606E+04  0.1763867E+04  0.1769010E+04  0.1774012E+04  0.1778857E+04\n"
    "  0.1783541E+04  0.1788066E+04  0.1792442E+04  0.1796683E+04  0.1800806E+04\n"
    "...\n",
    // IRAP classic
    "-996 235 50.000000 50.000000 \n"
    "403500.000000 425600.000000 4788700.000000 4800400.000000\n"
    "443\n"
    "0 0 0 0 0 0 0 \n"
    "1706.857 1710.426 1715.372 1720.886 1726.498 1732.006\n"
    "1737.321 1742.571 1747.884 1753.263 1758.606 1763.867\n"
    "1769.010 1774.012 1778.857 1783.541 1788.066 1792.442\n"
    "1796.683 1800.806 1804.829 1808.766 1812.632 1816.440\n"
    "1820.204 1823.935 1827.644 1831.341 1835.033 1838.728\n"
    "1842.430 1846.143 1849.871 1853.615 1857.376 1861.154\n",
    // IRAP RMS
    "Begin GEOMATIC file header \n"
    "type = grid\n"
    "name = Top Tarbert\n"
    "xmin = 403500.000000\n"
    "xmax = 425600.000000\n"
    "ymin = 4788700.000000\n"
    "ymax = 4800400.000000\n"
    "rows = 235\n"
    "columns = 443\n"
    "xinc = 50.000000\n"
    "yinc = 50.000000\n"
    "filetype = ASCII\n"
    "fileversion = 5.0000\n"
    "End GEOMATIC file header \n"
    "Begin parameter \n"
    "End parameter \n"
    "1706.857\n1710.426\n1715.372\n1720.886\n1726.498\n1732.006\n"
    "1737.321\n1742.571\n1747.884\n1753.263\n1758.606\n"
    "....\n",
    // EarthVision
    "# Type: scattered data\n"
    "# Version: 6\n"
    "# Description: Top Tarbert\n"
    "# Format: free\n"
    "# Field: 1 x\n"
    "# Field: 2 y\n"
    "# Field: 3 z\n"
    "# Field: 4 column\n"
    "# Field: 5 row\n"
    "# Projection: Local Rectangular\n"
    "# Units: meters\n"
    "# End:\n"
    "# Grid_size: 443 x 235\n"
    "# Grid_space: 403500.0,425600.0,4788700.0,4800400.0\n"
    "403500.000 4788700.000 1706.857 1 1\n"
    "403550.000 4788700.000 1710.426 2 1\n"
    "403600.000 4788700.000 1715.372 3 1\n"
    "403650.000 4788700.000 1720.886 4 1\n"
    "...\n",
    // ASCII XYZ
    "2 1.70141E+038\n"
    "horizon13 P Green\n"
    "#3D_GRIDNAME  Gallad \n"
    "403500.000 4788700.000 1706.857\n"
    "403550.000 4788700.000 1710.426\n"
    "403600.000 4788700.000 1715.372\n",
    // Photon Systems
    "# Photon Systems ASCII Format v1.0\n"
    "# 2D horizon: name, line, trace, x, y, time\n"
    "# 3D horizon: name, inline, crossline, x, y, time\n"
    "HORIZON Top_Tarbert 2D\n"
    "PICKS LINE_01 1 403500.0 4788700.0 1706.857\n"
    "PICKS LINE_02 1 403550.0 4788700.0 1710.426\n",
};

} // namespace

OvDlgSurfaceFormatSelect::OvDlgSurfaceFormatSelect(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Select Surface File and Format "));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Select File and Preview"), this), 0, 0);
    layout->addWidget(horizontalLine(this), 0, 1, 1, 3);
    layout->addWidget(new QLabel(tr("File Name"), this), 1, 0);
    m_pTxtFileName = new QLineEdit(this);
    m_pTxtFileName->setObjectName(QStringLiteral("TxtFileName"));
    layout->addWidget(m_pTxtFileName, 1, 1, 1, 2);
    auto* browse = new QPushButton(tr("Browse..."), this);
    browse->setObjectName(QStringLiteral("BtnBrowse"));
    layout->addWidget(browse, 1, 3);
    m_pTxtPreview = new QTextEdit(this);
    m_pTxtPreview->setObjectName(QStringLiteral("TxtPreview"));
    m_pTxtPreview->setReadOnly(true);
    m_pTxtPreview->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(m_pTxtPreview, 2, 0, 1, 4);
    layout->addWidget(new QLabel(tr("Supported Format and Preview"), this), 3, 0);
    layout->addWidget(horizontalLine(this), 3, 1, 1, 3);
    m_pLstFormats = new QListWidget(this);
    m_pLstFormats->setObjectName(QStringLiteral("LstFormats"));
    // Rows are added in format order, so currentRow() can be used directly as the format number.
    // Sorting the list or inserting a row in between would break that link.
    for (int format = 0; format < kListedFormats; ++format) {
        auto* item = new QListWidgetItem(GetFormatLabel(format), m_pLstFormats);
        // Clearing both flags leaves an unreadable format visible but impossible to pick.
        if (!CanReadFormat(format))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    layout->addWidget(m_pLstFormats, 4, 0);
    m_pTxtSample = new QTextEdit(this);
    m_pTxtSample->setObjectName(QStringLiteral("TxtSample"));
    m_pTxtSample->setReadOnly(true);
    m_pTxtSample->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(m_pTxtSample, 4, 1, 1, 3);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    layout->addWidget(ok, 5, 2);
    layout->addWidget(cancel, 5, 3);
    layout->setColumnStretch(1, 1);
    resize(760, 560);

    // Set before the signals are connected, so this selection does not reach slotFormatChanged;
    // the call at the end of the constructor shows the first sample instead.
    m_pLstFormats->setCurrentRow(GS_ASCII_DSAA);
    connect(browse, &QPushButton::pressed, this, &OvDlgSurfaceFormatSelect::slotBrowseFile);
    // editingFinished comes on Enter or when the field loses focus, so a half-typed path is not
    // opened at each keystroke.
    connect(m_pTxtFileName, &QLineEdit::editingFinished, this, &OvDlgSurfaceFormatSelect::slotFileChanged);
    connect(m_pLstFormats, &QListWidget::itemSelectionChanged, this, &OvDlgSurfaceFormatSelect::slotFormatChanged);
    connect(ok, &QPushButton::released, this, &OvDlgSurfaceFormatSelect::slotOK);
    connect(cancel, &QPushButton::released, this, &QDialog::reject);
    // m_nFormat starts at 10, which is no row of the list. Row 0 therefore counts as a change
    // here; with a start value of 0 the slot would return early and the sample would stay empty.
    slotFormatChanged();
}

// The widgets were created with the dialog as parent, so Qt deletes them with it.
OvDlgSurfaceFormatSelect::~OvDlgSurfaceFormatSelect() = default;

bool OvDlgSurfaceFormatSelect::IsFileInFormat(const QString& firstLine, int format)
{
    // Finds the tag anywhere in the line, not just at its start. An empty first line contains no
    // tag and fails for all formats.
    const auto has = [&firstLine](const char* tag) { return firstLine.contains(QLatin1String(tag)); };
    switch (format) {
    case GS_ASCII_DSAA:
        return has("DSAA");
    case GS_Binary_DSBB:
        return has("DSBB");
    case Surfer7_Binary_DSRB:
        return has("DSRB");
    case CPS_3_Grid_ASCII:
        // One of these tags is enough. The sample's first line, which begins with FSASCI, passes
        // at the first test.
        for (const char* tag : {"FSASCI", "FSATTR", "FSLIMI", "FSNROW", "FSXINC", "XMIN", "XINC", "NCOL"}) {
            if (has(tag))
                return true;
        }
        return false;
    case Zmap_Grid_ASCII:
        // Peers may start with the header line itself.
        return has("!") || firstLine.startsWith(QLatin1Char('@'));
    case Irap_Classic_ASCII:
        return has("-996");
    case Irap_Rms_ASCII:
        return has("Begin GEOMATIC file header");
    case EarthVison_Grid_ASCII:
        return has("# Type: scattered data");
    // Looks at the first character alone, as in the sample's "2 1.70141E+038". slotOK does not get
    // this far for this format, because CanReadFormat refuses it first.
    case Scattered_Points_ASCII_XYZ:
        return firstLine.startsWith(QLatin1Char('2')) || firstLine.startsWith(QLatin1Char('1'));
    case Photon_Systems_ASCII:
        return has("# Photon Systems ASCII Format");
    default:
        return false;
    }
}

bool OvDlgSurfaceFormatSelect::CanReadFormat(int format)
{
    // A plain range test, 0 to 7, which relies on the readable formats having consecutive numbers.
    // The initial 10 and the -1 of a list without a current row both fail it.
    return format >= GS_ASCII_DSAA && format <= EarthVison_Grid_ASCII;
}

QString OvDlgSurfaceFormatSelect::GetFormatLabel(int format)
{
    // The array size is fixed by kListedFormats: one label too many does not compile, while one
    // too few leaves a null pointer and so an empty label.
    static const char* const labels[kListedFormats] = {
        "GS ASCII(DSAA)",    "GS ASCII(DSBB)",     "Surfer7 ASCII(DSRB)", "CPS-3 Grid ASCII",
        "Zmap Grid ASCII",   "Irap Classic ASCII", "Irap Rms ASCII",      "EarthVison ASCII"};
    return format >= 0 && format < kListedFormats ? QString::fromLatin1(labels[format]) : QString();
}

QString OvDlgSurfaceFormatSelect::GetFormatSample(int format)
{
    // The count comes from the table itself, so it follows when a sample is added. It is larger
    // than kListedFormats, so formats 8 and 9 have a sample although they have no label.
    constexpr int count = int(sizeof kSamples / sizeof kSamples[0]);
    return format >= 0 && format < count ? QString::fromLatin1(kSamples[format]) : QString();
}

void OvDlgSurfaceFormatSelect::slotBrowseFile()
{
    const QString name = GetOpenFileName(nullptr, tr("Choose Surface File"),
                                         tr("Grid File(*.grd);;Text File(*.txt);;any file(*.* *)"));
    const QFileInfo info(name);
    // A cancelled file dialog gives an empty name; that, a folder or an unreadable file leaves the
    // present choice and preview as they are.
    if (name.isEmpty() || !info.isFile() || !info.isReadable())
        return;
    m_pTxtFileName->setText(name);
    // Lets the field show the new name before the preview starts reading.
    QCoreApplication::processEvents();
    // setText does not emit editingFinished, so the preview has to be started by hand.
    slotFileChanged();
}

void OvDlgSurfaceFormatSelect::slotFileChanged()
{
    const QString name = m_pTxtFileName->text();
    // editingFinished can come again without a new text, for instance when the focus merely leaves
    // the field. The same name is not read again, even if the file has changed on disk.
    if (name == m_strFileName)
        return;
    m_pTxtPreview->clear();
    // Stored before preview(), which opens the file under this name.
    m_strFileName = name;
    // A tag test must never pass on the first line of a file shown before.
    m_strFirstLine.clear();
    if (name.isEmpty())
        return;
    preview();
    moveToStart(m_pTxtPreview);
}

void OvDlgSurfaceFormatSelect::preview()
{
    QFile file(m_strFileName);
    // On failure the name stays stored but the first line stays empty, so slotOK refuses the file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        OvUiPrompts::Critical(this, tr("Error!"), tr("Fail to open file for reading!"));
        return;
    }
    QTextStream stream(&file);
    int total = 0;
    // Three limits work together: the number of lines, the length of one piece and the total of
    // characters. A binary grid may hold no line breaks for a long stretch, so a line limit alone
    // would not bound the text.
    for (int lines = 0; lines < kMaxPreviewLines && !stream.atEnd(); ++lines) {
        // The rest of a longer line comes with the next call and counts as a line of its own. A
        // line of 5000 characters gives pieces of 2000, 2000 and 1000, using up three of the 60
        // lines.
        const QString line = stream.readLine(kMaxPreviewLineChars);
        // Just the first piece is kept for the format test, so a tag beyond its 2000 characters is
        // not seen.
        if (lines == 0)
            m_strFirstLine = line;
        m_pTxtPreview->append(line);
        // Handles pending events between lines, so the window can repaint while the preview fills.
        QCoreApplication::processEvents();
        total += line.size();
        // Tested after appending, so the text can pass the limit by part of a piece. With full
        // pieces of 2000, sixteen make 32000 and reading goes on; the seventeenth makes 34000 and
        // ends it.
        if (total >= kMaxPreviewChars)
            break;
    }
}

void OvDlgSurfaceFormatSelect::slotFormatChanged()
{
    const int row = m_pLstFormats->currentRow();
    // Skips refilling the sample when the selection signal comes without a change of row.
    if (row == m_nFormat)
        return;
    m_nFormat = row;
    m_pTxtSample->clear();
    // Without a current row the index is -1 and the sample is an empty string, so the field stays
    // blank.
    m_pTxtSample->append(GetFormatSample(row));
    moveToStart(m_pTxtSample);
    QCoreApplication::processEvents();
}

void OvDlgSurfaceFormatSelect::slotOK()
{
    if (m_strFileName.isEmpty())
        return;
    // Both values were stored earlier, so the file is not opened again here. A mismatch leaves the
    // dialog open for another file or format.
    if (!CanReadFormat(m_nFormat) || !IsFileInFormat(m_strFirstLine, m_nFormat)) {
        OvUiPrompts::Critical(this, tr("Error!"), tr("File is not in the selected format!"));
        return;
    }
    // The format goes out first, so a receiver of both signals already knows it when the file name
    // arrives.
    emit formatSelected(m_nFormat);
    emit fileSelected(m_strFileName);
    accept();
}
