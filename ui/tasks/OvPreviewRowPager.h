#pragma once

#include <QObject>
#include <QString>

class QIODevice;
class QPushButton;
class QSpinBox;
class QTableWidget;

// Pages a load page's preview table through its file. "Previous" and "Next" move the
// first shown line up or down by the scroll step, never before the file's first line
// nor further down than where its last full page begins; the page then reads its
// preview again from that line, as many lines as it shows at most. "Previous" is enabled
// while the preview does not start at the first line, "Next" while lines follow the
// shown ones, and the table's row headers carry the file's line numbers, so the user
// sees where in the file the rows stand.
class OvPreviewRowPager : public QObject
{
    Q_OBJECT

public:
    OvPreviewRowPager(QPushButton* previous, QPushButton* next, QSpinBox* step, QObject* parent);
    ~OvPreviewRowPager() override;

    // The file's line (0-based) that the preview starts at.
    qint64 FirstRow() const { return m_nFirstRow; }
    // Back to the file's first line, with both buttons off until a preview was read.
    void Reset();
    // Passes over the lines before the first shown one; returns how many it passed
    // (fewer when the file ends before).
    qint64 SkipToFirstRow(QIODevice& file) const;
    // What the page's preview showed: its file, the number of rows read from FirstRow()
    // on, and whether the file goes on after them. Numbers the table's rows and sets the
    // buttons.
    void SetShown(const QString& fileName, int rows, bool moreFollow, QTableWidget* table);

    // One line of the file without its line end, cut at maxBytes (the rest of a longer
    // line is passed over, so a line of the preview is always a line of the file).
    static QByteArray ReadLine(QIODevice& file, qint64 maxBytes);
    // Passes over up to count lines; returns how many there were.
    static qint64 SkipLines(QIODevice& file, qint64 count);

signals:
    // The first shown line moved: the page reads its preview rows again.
    void pageChanged();

public slots:
    void slotPrevRows();
    void slotNextRows();

private:
    void updateButtons();

    QPushButton* m_pPrevious;
    QPushButton* m_pNext;
    QSpinBox* m_pStep;
    QString m_strFileName;
    qint64 m_nFirstRow = 0;
    qint64 m_nPageRows = 0;
    bool m_bMoreFollow = false;
};
