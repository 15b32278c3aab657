// Linked into every test program: gives the test process the locations of
// the built sample pack and of the source tree, unless the environment
// already names them, before any test runs.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment()
    {
        setenv("TOVA_RESOURCES", TOVA_TEST_RESOURCES, 0);
        setenv("TOVA_SOURCE", TOVA_TEST_SOURCE, 0);
    }
};

const TestEnvironment environment;

}  // namespace
