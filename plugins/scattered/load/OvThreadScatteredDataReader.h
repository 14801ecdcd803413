#pragma once

#include "OvDataLoadThread.h"
#include "OvTaskScatteredAttrLoaderParam.h"

class OvTaskParameter;

// Reads points with attribute values from delimited text files in the background and
// hands one new attribute point set to the views manager under the parent object, then
// its "Layers" child when it has attribute layers. A run works on its own copy of the
// parameter; a stopped or failed run hands over nothing.
class OvThreadScatteredDataReader : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvThreadScatteredDataReader(QObject* parent = nullptr);
    ~OvThreadScatteredDataReader() override;

    // False, and nothing started, for another kind of parameter or an invalid one.
    virtual bool StartWithParameter(OvTaskParameter* parameter);

    qint64 m_nParentID = 0;

signals:
    // The points and their layers object (or null), moved to the GUI thread.
    void sigPointsRead(OvObject* points, OvObject* layers);

protected:
    void run() override;

private slots:
    void slotHandOverPoints(OvObject* points, OvObject* layers);

private:
    OvTaskScatteredAttrLoaderParam m_param;
    bool m_bHasParam = false;
};
