#pragma once

#include <QDialog>

class OvSurface;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// Combines a surface node by node with a second surface picked in the data tree. The
// dialog keeps ids only and looks both surfaces up again when it calculates.
class OvDlgCalSurfaceSelector : public QDialog
{
    Q_OBJECT

public:
    enum ECalculation { CalAdd = 0, CalSubtract = 1, CalMultiply = 2, CalDivide = 3 };

    OvDlgCalSurfaceSelector(qint64 sourceId, int operation, QWidget* parent);
    ~OvDlgCalSurfaceSelector() override;

public slots:
    void slotSelectSurface();
    bool slotCalculate();

private:
    // The fields of one surface: name, id, bounds, data range, counts, spacings, lengths.
    struct Fields
    {
        QList<QLineEdit*> edits;
    };

    OvSurface* GetOriginalSurface(qint64 id);
    void SetOriginalSurface(qint64 id);
    void ClearSelectedSurface();
    void SetSelectedSurface(OvSurface* surface);
    QWidget* buildTab(Fields& fields, bool withButton);
    void fill(Fields& fields, OvSurface* surface);
    void message(const QString& text);

    qint64 m_sourceId;
    qint64 m_selectedId = 0;
    int m_operation;
    QLineEdit* m_newName = nullptr;
    QPlainTextEdit* m_log = nullptr;
    Fields m_selected;
    Fields m_original;
};
