#pragma once

// Tests of what happens when a file or folder may not be read or written need an ordinary
// user's permissions, and the suite often runs as root, who may read and write every file
// whatever its mode. Such a test starts with
//
//     if (zorbu::test::rerunWithoutRootFileRights()) return;
//
// As an ordinary user this returns false and the test runs here. As root it runs the same
// test again in a child process of this program that has given up root's file rights
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH; also for every process the child starts), records
// a failure when the child fails or did not run the test, and returns true.

namespace zorbu::test {

bool rerunWithoutRootFileRights();

// True when this process may open any file regardless of its mode.
bool hasRootFileRights();

}  // namespace zorbu::test
