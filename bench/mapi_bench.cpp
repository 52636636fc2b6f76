// Writing and reading a MAPI contacts data file of 10,000 records
// (bench/ContactBench.h). Goal: under 30 ms each way.
#include "bench/ContactBench.h"
#include "common/mapi/CxMAPIAddr.h"

QB_CONTACT_BENCHMARKS(CxMAPIAddrUtil)
