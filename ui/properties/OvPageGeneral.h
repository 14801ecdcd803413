#pragma once

#include "OvPagePropertiesBase.h"

#include <QList>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class QFrame;

// The first page of every properties dialog: the node's name, its object's id and
// extent, description, comment and history. Only the name and the comment are written back.
class OvPageGeneral : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageGeneral(QWidget* parent = nullptr);
    ~OvPageGeneral() override;

    void RefreshPages() override;
    void SetObjName(const QString& name) override;
    bool CheckParameterValid() const override;
    bool GetProperties(OvObjNode* node) override;

private:
    void setDataLimitVisible(bool on);

    QLabel* LabName;
    QLineEdit* TxtObjName;
    QLabel* LabID;
    QLineEdit* TxtObjID;
    QLabel* LabDataLimit;
    QFrame* LineDataLimit;
    QLineEdit* TxtXMin;
    QLineEdit* TxtYMin;
    QLineEdit* TxtZMin;
    QLineEdit* TxtXMax;
    QLineEdit* TxtYMax;
    QLineEdit* TxtZMax;
    QLineEdit* TxtWidth;
    QLineEdit* TxtHeight;
    QLineEdit* TxtDepth;
    QTabWidget* tabWidget;
    QTextEdit* TxtDescription;
    QTextEdit* TxtComment;
    QTableWidget* tableWidgetHistory;
    // The labels and fields of the extent, shown or hidden together.
    QList<QWidget*> m_dataLimitGroup;
    QString m_strLoadedName;
};
