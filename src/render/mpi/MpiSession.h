#pragma once

#include <string>

// The processes of one torva-render-mpi run. Every decision that ends the run is taken by all
// of them together, so that no process waits for one that has given up: agree() gathers each
// process's outcome and tells all of them whether every one succeeded, rank 0 learning the
// first reason of failure.
class MpiSession {
public:
    MpiSession(int& argc, char**& argv);
    ~MpiSession();
    MpiSession(const MpiSession&) = delete;
    MpiSession& operator=(const MpiSession&) = delete;

    int rank() const { return self; }
    int size() const { return count; }
    bool root() const { return self == 0; }

    // True when every process passed ok; otherwise, on rank 0, reason holds the failure of the
    // lowest failing rank prefixed by its number.
    bool agree(bool ok, const std::string& error, std::string& reason) const;
    // Ends every process of the run at once with status (a process that cannot go on while
    // the others may be waiting for it).
    [[noreturn]] void abort(int status) const;

private:
    int self = 0;
    int count = 1;
};
