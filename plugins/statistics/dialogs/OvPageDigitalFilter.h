#pragma once

#include <QDialog>
#include <QTreeWidgetItem>

class QTreeWidget;

// An item of the filter catalogue: its filter number, 0 for a category.
class OvFilterTreeItem : public QTreeWidgetItem
{
public:
    OvFilterTreeItem(QTreeWidget* tree, int filter);
    OvFilterTreeItem(QTreeWidgetItem* parent, int filter);

    int filter = 0;
};

// The "Digital Filtering" dialog: a catalogue of digital filters with the edge and
// blank options, the window size and pass counts. It is a front end only: nothing reads
// its settings, and OK and Cancel both close it.
class OvPageDigitalFilter : public QDialog
{
    Q_OBJECT

public:
    explicit OvPageDigitalFilter(QWidget* parent);
    ~OvPageDigitalFilter() override;

public slots:
    void slotOK();

private:
    void buildCatalogue(QTreeWidget* tree);
};
