# Sourced from the project's root by the scripts beside it: builds the benchmarks and the programs
# they are measured against, and sets `bin` to where they are.
cmake -S . -B build-bench -DMODINV_BENCHMARKS=ON -DMODINV_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
bin=build-bench
