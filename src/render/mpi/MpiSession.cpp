/*
 * Ties MPI's start and end to the life of one object, so MPI calls belong within that life. agree
 * is collective: a rank that skips it leaves the others waiting, whereas abort needs no partner.
 */
#include "MpiSession.h"

#include <mpi.h>

#include <cstring>
#include <vector>

namespace {
// MPI_Gather takes equal blocks from each rank, so longer reasons are cut to 511 characters and a
// zero.
constexpr int reasonLength = 512;
}

MpiSession::MpiSession(int& argc, char**& argv) {
    MPI_Init(&argc, &argv);
    MPI_Comm_rank(MPI_COMM_WORLD, &self);
    MPI_Comm_size(MPI_COMM_WORLD, &count);
}

MpiSession::~MpiSession() {
    MPI_Finalize();
}

bool MpiSession::agree(bool ok, const std::string& error, std::string& reason) const {
    // An empty block means success, which is why a failure without text sends "failed".
    char mine[reasonLength] = {};
    if (!ok)
        std::strncpy(mine, error.empty() ? "failed" : error.c_str(), reasonLength - 1);
    std::vector<char> all(root() ? static_cast<std::size_t>(reasonLength) * count : 0);
    MPI_Gather(mine, reasonLength, MPI_CHAR, all.data(), reasonLength, MPI_CHAR, 0,
               MPI_COMM_WORLD);
    int good = ok ? 1 : 0, everyone = 0;
    // The minimum of the ones and zeros is 0 as soon as one rank failed.
    MPI_Allreduce(&good, &everyone, 1, MPI_INT, MPI_MIN, MPI_COMM_WORLD);
    if (root() && !everyone)
        for (int r = 0; r < count; ++r)
            if (all[static_cast<std::size_t>(r) * reasonLength] != '\0') {
                reason = "rank " + std::to_string(r) + ": " +
                         std::string(&all[static_cast<std::size_t>(r) * reasonLength]);
                break;
            }
    return everyone == 1;
}

void MpiSession::abort(int status) const {
    MPI_Abort(MPI_COMM_WORLD, status);
    // Keeps the promise not to return should MPI_Abort do so.
    std::_Exit(status);
}
