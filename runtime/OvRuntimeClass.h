#pragma once

#include <QtGlobal>

class OvObject;
class OrveArchive;

// One record per persistent class: the key by which objects are created from a
// class name read out of a file.
class OvRuntimeClass
{
public:
    typedef OvObject* (*CreateFunction)();

    OvRuntimeClass(const char* className, int objectSize, CreateFunction create, OvRuntimeClass* baseClass);
    // Constant-initialised form that does not register; OV_AFX_CLASSINIT adds it.
    constexpr OvRuntimeClass(const char* className, int objectSize, CreateFunction create, OvRuntimeClass* baseClass,
                             bool /*noRegister*/)
        : m_lpszClassName(className), m_nObjectSize(objectSize), m_pfnCreateObject(create), m_pBaseClass(baseClass)
    {
    }
    OvRuntimeClass& operator=(const OvRuntimeClass& other) = default;

    // A class-name record holds at most this many bytes.
    static constexpr int kMaxClassNameLength = 255;

    OvObject* InstanceObject() const;
    bool IsDerivedFrom(const OvRuntimeClass* base) const;

    void Store(OrveArchive& ar) const;
    static OvRuntimeClass* Load(OrveArchive& ar);

    static OvRuntimeClass* FromName(const char* className);
    static OvRuntimeClass* FromName(const wchar_t* className);
    static OvObject* InstanceObject(const char* className);
    static OvObject* InstanceObject(const wchar_t* className);

    const char* m_lpszClassName;
    int m_nObjectSize;
    CreateFunction m_pfnCreateObject;
    OvRuntimeClass* m_pBaseClass;
};

// Registers a record that was initialised as constant data.
struct OV_AFX_CLASSINIT
{
    explicit OV_AFX_CLASSINIT(OvRuntimeClass* record);
    OV_AFX_CLASSINIT& operator=(const OV_AFX_CLASSINIT&) { return *this; }
};

// The run-time family every persistent class declares inside its body.
#define OV_DECLARE_RUNTIME(ClassName)                                   \
public:                                                                 \
    static OvRuntimeClass class##ClassName;                             \
    static OvRuntimeClass* GetThisClass();                              \
    OvRuntimeClass* GetRuntimeClass() const override;                   \
    static OvObject* InstanceObject();                                  \
                                                                        \
protected:                                                              \
    static OvRuntimeClass* _GetBaseClass();                             \
                                                                        \
public:

// Defines the family and the record; the record registers itself when the
// library that holds this line is loaded.
#define OV_IMPLEMENT_RUNTIME(ClassName, BaseClassName, RegisteredSize)                                            \
    OvRuntimeClass ClassName::class##ClassName(#ClassName, RegisteredSize, &ClassName::InstanceObject,           \
                                               BaseClassName::GetThisClass());                                   \
    OvRuntimeClass* ClassName::GetThisClass() { return &ClassName::class##ClassName; }                           \
    OvRuntimeClass* ClassName::GetRuntimeClass() const { return &ClassName::class##ClassName; }                  \
    OvObject* ClassName::InstanceObject() { return new (std::nothrow) ClassName; }                               \
    OvRuntimeClass* ClassName::_GetBaseClass() { return BaseClassName::GetThisClass(); }
