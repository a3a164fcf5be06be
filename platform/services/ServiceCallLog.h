#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// What a stand-in was asked to do, in order. The stand-ins send nothing anywhere; tests and the
// developer read these records instead.
struct ServiceCall
{
    QString operation;
    QVariantList arguments;
};

class ServiceCallLog
{
public:
    void record(const QString &operation, const QVariantList &arguments = {})
    {
        m_calls.append({operation, arguments});
    }
    const QList<ServiceCall> &calls() const { return m_calls; }
    // The arguments of the last call of this operation; empty when never called.
    QVariantList lastArguments(const QString &operation) const
    {
        for (auto it = m_calls.crbegin(); it != m_calls.crend(); ++it)
            if (it->operation == operation)
                return it->arguments;
        return {};
    }
    int count(const QString &operation) const
    {
        int n = 0;
        for (const ServiceCall &call : m_calls)
            n += call.operation == operation ? 1 : 0;
        return n;
    }
    void clear() { m_calls.clear(); }

private:
    QList<ServiceCall> m_calls;
};
