/*
 * Qt Test calls init before and cleanup after each test function, so each starts with its own
 * MappedDemo pair.
 */
#include "testsupport/StatementWalkTest.h"

namespace testsupport {

void StatementWalkTest::init()
{
    m_pair = std::make_unique<DemoPair>(DemoPair::Contents::MappedDemo);
}

void StatementWalkTest::cleanup()
{
    m_pair.reset();
}

} // namespace testsupport
