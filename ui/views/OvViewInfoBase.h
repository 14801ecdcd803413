#pragma once

#include "OvObject.h"

class QWidget;

// The display settings of one data node in one kind of view. Plug-ins derive their
// own settings from it and register them per data class and view type.
class OvViewInfoBase : public OvObject
{
    OV_DECLARE_RUNTIME(OvViewInfoBase)

public:
    OvViewInfoBase();
    ~OvViewInfoBase() override;
    // Copies the name and the initialised flag.
    OvViewInfoBase& operator=(const OvViewInfoBase& other);

    bool Serialize(OrveArchive& ar) override;

    // Takes the settings' start values from the data object; true when they are usable.
    virtual bool InitByDataObject(OvObject* object);
    virtual bool copy(OvViewInfoBase* other);
    // A view info of a plug-in adds its property pages to the dialog here.
    virtual bool CreateUIWidgets(QWidget* dialog);

    bool IsInitedByObject() const { return m_bInitedByObject; }

protected:
    bool m_bInitedByObject = false;
};
