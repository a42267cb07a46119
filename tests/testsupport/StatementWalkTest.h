#pragma once

#include "testsupport/DemoPair.h"
#include "testsupport/StatementWalk.h"

#include <QObject>

#include <memory>

namespace testsupport {

// The base of the statement-walk test classes (with the walking helpers): every test starts from its own copy of the
// demo pair with both mapping tables filled (generated once per test program).
class StatementWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    DemoPair& pair() { return *m_pair; }
    db::Connection& eta() { return m_pair->eta(); }
    db::Connection& vega() { return m_pair->vega(); }

private:
    std::unique_ptr<DemoPair> m_pair;
};

} // namespace testsupport
