#pragma once

#include "OvArchiveEncoding.h"

// The stream operators of the file archive and of the memory archive, written once
// over the shared encodings: members for the scalar types, free operators (found
// through the archive's type) for the Qt and standard value types. Each returns the
// archive A, which derives from OvArchiveStreaming<A>. The members are built once,
// for the file and the memory archive, in OvArchiveStreaming.cpp.
template <class A>
class OvArchiveStreaming
{
public:
    A& operator<<(bool v);
    A& operator<<(signed char v);
    A& operator<<(unsigned char v);
    A& operator<<(short v);
    A& operator<<(unsigned short v);
    A& operator<<(int v);
    A& operator<<(unsigned int v);
    A& operator<<(float v);
    A& operator<<(double v);
    A& operator<<(long double v);
    A& operator<<(qint64 v);
    A& operator<<(quint64 v);

    A& operator>>(bool& v);
    A& operator>>(signed char& v);
    A& operator>>(unsigned char& v);
    A& operator>>(short& v);
    A& operator>>(unsigned short& v);
    A& operator>>(int& v);
    A& operator>>(unsigned int& v);
    A& operator>>(float& v);
    A& operator>>(double& v);
    A& operator>>(long double& v);
    A& operator>>(qint64& v);
    A& operator>>(quint64& v);

    // clang-format off
    friend A& operator<<(A& ar, const QChar& v) { OvArchiveEncoding::writeScalar(ar, v.unicode()); return ar; }
    friend A& operator<<(A& ar, const QString& v) { OvArchiveEncoding::writeString(ar, v); return ar; }
    friend A& operator<<(A& ar, const std::string& v) { OvArchiveEncoding::writeStdString(ar, v); return ar; }
    friend A& operator<<(A& ar, const std::wstring& v) { OvArchiveEncoding::writeWString(ar, v); return ar; }
    friend A& operator<<(A& ar, const QSize& v) { OvArchiveEncoding::writeSize(ar, v); return ar; }
    friend A& operator<<(A& ar, const QPoint& v) { OvArchiveEncoding::writePoint(ar, v); return ar; }
    friend A& operator<<(A& ar, const QRect& v) { OvArchiveEncoding::writeRect(ar, v); return ar; }
    friend A& operator<<(A& ar, const QTime& v) { OvArchiveEncoding::writeTime(ar, v); return ar; }
    friend A& operator<<(A& ar, const QColor& v) { OvArchiveEncoding::writeColor(ar, v); return ar; }
    friend A& operator<<(A& ar, const QStringList& v) { OvArchiveEncoding::writeStringList(ar, v); return ar; }

    friend A& operator>>(A& ar, QChar& v) { ushort u = v.unicode(); OvArchiveEncoding::readScalar(ar, u); v = QChar(u); return ar; }
    friend A& operator>>(A& ar, QString& v) { OvArchiveEncoding::readString(ar, v); return ar; }
    friend A& operator>>(A& ar, std::string& v) { OvArchiveEncoding::readStdString(ar, v); return ar; }
    friend A& operator>>(A& ar, std::wstring& v) { OvArchiveEncoding::readWString(ar, v); return ar; }
    friend A& operator>>(A& ar, QSize& v) { OvArchiveEncoding::readSize(ar, v); return ar; }
    friend A& operator>>(A& ar, QPoint& v) { OvArchiveEncoding::readPoint(ar, v); return ar; }
    friend A& operator>>(A& ar, QRect& v) { OvArchiveEncoding::readRect(ar, v); return ar; }
    friend A& operator>>(A& ar, QTime& v) { QTime t; if (OvArchiveEncoding::readTimeParts(ar, t)) v = t; return ar; }
    friend A& operator>>(A& ar, QColor& v) { OvArchiveEncoding::readColor(ar, v); return ar; }
    friend A& operator>>(A& ar, QStringList& v) { OvArchiveEncoding::readStringList(ar, v); return ar; }
    // clang-format on

protected:
    OvArchiveStreaming() = default;
    ~OvArchiveStreaming() = default;

private:
    A& self() { return static_cast<A&>(*this); }
    template <class T>
    A& put(T v);
    template <class T>
    A& get(T& v);
};
