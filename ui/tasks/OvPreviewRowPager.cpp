/*
 * Pages a file preview by a chosen number of lines. The buttons change the first line and emit
 * pageChanged(); whoever fills the preview passes the earlier lines with SkipToFirstRow() and
 * reports the page through SetShown(), which updates the row labels and buttons. No file is held
 * open between steps.
 */
#include "OvPreviewRowPager.h"

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace {

// Lines are passed over in pieces of this size, so a huge line costs no huge buffer.
constexpr qint64 kSkipPieceBytes = 64 * 1024;

// Reads on to the end of the current line.
void skipRestOfLine(QIODevice& file)
{
    while (!file.atEnd()) {
        // A piece without a newline is only part of the line, so reading goes on; a last line
        // without one ends with the file.
        if (file.readLine(kSkipPieceBytes).endsWith('\n'))
            return;
    }
}

} // namespace

OvPreviewRowPager::OvPreviewRowPager(QPushButton* previous, QPushButton* next, QSpinBox* step, QObject* parent)
    : QObject(parent), m_pPrevious(previous), m_pNext(next), m_pStep(step)
{
    m_pPrevious->setToolTip(tr("Show earlier lines of the file"));
    m_pNext->setToolTip(tr("Show later lines of the file"));
    m_pStep->setToolTip(tr("Lines that Previous and Next move the preview by"));
    connect(m_pPrevious, &QPushButton::clicked, this, &OvPreviewRowPager::slotPrevRows);
    connect(m_pNext, &QPushButton::clicked, this, &OvPreviewRowPager::slotNextRows);
    updateButtons();
}

OvPreviewRowPager::~OvPreviewRowPager() = default;

void OvPreviewRowPager::Reset()
{
    m_nFirstRow = 0;
    m_nPageRows = 0;
    m_bMoreFollow = false;
    m_strFileName.clear();
    updateButtons();
}

qint64 OvPreviewRowPager::SkipToFirstRow(QIODevice& file) const
{
    return SkipLines(file, m_nFirstRow);
}

void OvPreviewRowPager::SetShown(const QString& fileName, int rows, bool moreFollow, QTableWidget* table)
{
    m_strFileName = fileName;
    m_nPageRows = rows;
    // An empty page counts as having nothing after it, which keeps Next disabled.
    m_bMoreFollow = rows > 0 && moreFollow;
    if (table) {
        QStringList labels;
        // The first row counts from 0 and the labels from 1: with a first row of 20 they start at
        // 21.
        for (int r = 0; r < table->rowCount(); ++r)
            labels << QString::number(m_nFirstRow + r + 1);
        table->setVerticalHeaderLabels(labels);
    }
    updateButtons();
}

QByteArray OvPreviewRowPager::ReadLine(QIODevice& file, qint64 maxBytes)
{
    // The two extra bytes leave room for "\r\n". With maxBytes 10, a line of 10 characters and its
    // ending fits in 12 and arrives whole; a longer one comes without its newline, and its rest is
    // skipped so that the next call starts on a new line.
    QByteArray line = file.readLine(maxBytes + 2);
    if (line.endsWith('\n'))
        line.chop(1);
    else
        skipRestOfLine(file);
    if (line.size() > maxBytes)
        line.truncate(int(maxBytes));
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

qint64 OvPreviewRowPager::SkipLines(QIODevice& file, qint64 count)
{
    // The result is below count only when the file ended first, which slotNextRows() relies on.
    qint64 passed = 0;
    for (; passed < count && !file.atEnd(); ++passed)
        skipRestOfLine(file);
    return passed;
}

void OvPreviewRowPager::slotPrevRows()
{
    if (m_nFirstRow <= 0)
        return;
    // Stops at the top: from row 5 a step of 20 gives 0, not -15.
    m_nFirstRow = std::max<qint64>(0, m_nFirstRow - m_pStep->value());
    emit pageChanged();
}

void OvPreviewRowPager::slotNextRows()
{
    if (!m_bMoreFollow || m_strFileName.isEmpty())
        return;
    QFile file(m_strFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The line the step reaches, but no further than where the file's last full page
    // begins; lines follow the shown ones, so that is always past the first shown line.
    const qint64 wanted = m_nFirstRow + m_pStep->value();
    const qint64 passed = SkipLines(file, wanted + m_nPageRows);
    const qint64 target = passed == wanted + m_nPageRows ? wanted : passed - m_nPageRows;
    // If the file has become shorter since it was shown, the target can fall at or before the
    // current row; the page then stays.
    if (target <= m_nFirstRow)
        return;
    m_nFirstRow = target;
    emit pageChanged();
}

void OvPreviewRowPager::updateButtons()
{
    m_pPrevious->setEnabled(m_nFirstRow > 0);
    m_pNext->setEnabled(m_bMoreFollow);
}
