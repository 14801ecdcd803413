#pragma once

#include "OvPreviewRowPager.h"
#include "OvScatteredTextReader.h"

#include <QIODevice>
#include <QTableWidget>

#include <algorithm>
#include <vector>

// Fills a load page's preview table with up to maxRows lines of the file from where it
// stands, split by the page's splitter, at most 1000 columns a row; a line is cut at the
// reader's limit, so a binary file cannot swamp the table. Returns the widest row's count.
template <class Splitter>
int OvFillScatteredPreview(QIODevice& file, Splitter& splitter, int maxRows, QTableWidget* table)
{
    std::vector<OvScatteredTextReader::Field> fields;
    int widest = 0;
    for (int row = 0; row < maxRows && !file.atEnd(); ++row) {
        const QByteArray line = OvPreviewRowPager::ReadLine(file, OvScatteredTextReader::kMaxLineBytes);
        splitter.SplitLine(line.constData(), line.constData() + line.size(), fields);
        const int count = int(std::min<size_t>(fields.size(), 1000));
        if (count > widest) {
            widest = count;
            table->setColumnCount(widest);
        }
        table->insertRow(row);
        for (int c = 0; c < count; ++c) {
            const OvScatteredTextReader::Field& field = fields[size_t(c)];
            table->setItem(row, c, new QTableWidgetItem(QString::fromUtf8(field.first, int(field.second - field.first))));
        }
    }
    return widest;
}
