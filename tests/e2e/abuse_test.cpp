// Hostile input and faulty surroundings, through the real binary: modinv answers exactly or ends
// with a short report and the status of its kind of end, and never crashes, hangs or lets control
// sequences through.
#include "e2e/child_process.hpp"
#include "support/concatenated.hpp"
#include "support/prompts.hpp"
#include "support/signals.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace modinv::testing {
namespace {

/// Where the prompts and whole results of a session's output end: the only places where what is
/// left of an output cut short may end. A session asks again after every result, so a result ends
/// where the prompt after it starts, however many lines it takes.
std::vector<std::size_t> record_ends(const std::string& output) {
  std::vector<std::size_t> ends;
  for (std::size_t at = 0;;) {
    const std::size_t a = output.find(prompt_a, at);
    const std::size_t n = output.find(prompt_n, at);
    const std::size_t prompt = std::min(a, n);
    if (prompt == std::string::npos) break;
    if (prompt > at) ends.push_back(prompt);
    at = prompt + (prompt == a ? prompt_a : prompt_n).size();
    ends.push_back(at);
  }
  return ends;
}

/// Whether users other than its owner may run the program at `path`: it and every folder above it
/// open to them.
bool others_may_run(const std::filesystem::path& path) {
  for (std::filesystem::path at = std::filesystem::absolute(path);; at = at.parent_path()) {
    struct stat status {};
    if (stat(at.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
    if (at == at.parent_path()) return true;
  }
}

/// `reference` as far as its last record that ends within `room` bytes.
std::string whole_records_of(const std::string& reference, std::size_t room) {
  std::size_t whole = 0;
  for (const std::size_t end : record_ends(reference)) {
    if (end <= room) whole = end;
  }
  return reference.substr(0, whole);
}

/// Two numbers of `digits` digits that look random, a line each.
std::string pair_of(std::size_t digits) {
  std::string pair;
  std::uint32_t state = 12'345;
  for (int number = 0; number < 2; ++number) {
    pair += static_cast<char>('1' + number);
    for (std::size_t i = 1; i < digits; ++i) {
      state = state * 1'103'515'245u + 12'345u;
      pair += static_cast<char>('0' + (state >> 16) % 10);
    }
    pair += '\n';
  }
  return pair;
}

TEST(Abuse, AFiftyMegabyteLineOfJunkIsGivenUpWithAShortReport) {
  const Outcome outcome = run_modinv({.input = std::string(50'000'000, '#') + "\n"});
  EXPECT_EQ(outcome.output, prompt_a);
  EXPECT_EQ(outcome.exit_status, 2);
  EXPECT_EQ(outcome.errors,
            concatenated({"modinv：第 1 行不是整数：“", std::string(40, '#'), "…",
                          std::string(16, '#'), "（已读 65536 个字符，此行未读完）”——",
                          "第 1 个字符“#”（U+0023）：不是十进制数字。\n"}));
}

TEST(Abuse, AFiftyMegabyteNumberIsAnsweredExactlyInBoundedMemory) {
  // 10^k ≡ 1 (mod 3): one step reaches the remainder 1 with the inverse 1. An emulator takes
  // minutes over 50 MB: there a tenth of it shows the same.
  const std::size_t megabytes = MODINV_EMULATED ? 5 : 50;
  const std::string a = concatenated({"1", std::string(megabytes * 1'000'000 - 1, '0')});
  const Outcome outcome = run_modinv({.input = a + "\n3\n"});
  EXPECT_TRUE(outcome.output ==
              prompt_a + prompt_n + "gcd(" + a + ", 3) = 1 \n a的逆元：1\n" + prompt_a)
      << "output of " << outcome.output.size() << " bytes differs";
  EXPECT_EQ(outcome.exit_status, 1);
  // The line, its digits, the number and the message: a small multiple of its size. (Sanitizers
  // keep freed memory in quarantine, and an emulator adds its own, so their figures are not the
  // program's.)
  if (!MODINV_SANITIZED && !MODINV_EMULATED) {
    EXPECT_LT(outcome.peak_memory_kib, 8 * 50'000);
  }
}

TEST(Abuse, HostileSurroundingsEndWithAReportAndEveryResultKept) {
  const std::string first = prompt_a + prompt_n + "gcd(3, 7) = 1 \n a的逆元：-2\n" + prompt_a;
  const std::string huge(20'000'000, '1');
  std::string pairs;
  for (int i = 1; i <= 200'000; ++i) pairs += std::to_string(i) + "\n7\n";
  const std::string big(200'000, '9');
  const std::string ended = "modinv：输入已结束，未读到a的值。\n";
  const std::string out_of_memory = "modinv：内存不足，无法继续。\n";
  constexpr std::size_t kib = 1 << 10;
  constexpr std::size_t mib = 1 << 20;
  const std::string huge_pair = "3\n7\n" + huge + "\n7\n";
  // Pairs whose arithmetic goes deep into GMP's recursion, after 3 and 7, and what modinv
  // answers with nothing bounded: what it must answer under any bounds it answers under.
  const std::string mid = "3\n7\n" + pair_of(9'999);
  const std::string wide = "3\n7\n" + pair_of(12'000);
  const std::string million = "3\n7\n" + pair_of(1'000'000);
  const auto answered = [](const std::string& input) {
    const Outcome outcome = run_modinv({.input = input});
    EXPECT_EQ(outcome.exit_status, 1) << outcome.errors;
    return outcome.output;
  };
  const std::string pairs_answered = answered(pairs);
  const std::string mid_answered = answered(mid);
  const std::string wide_answered = answered(wide);
  const std::string million_answered = answered(million);
  // A modulus past one word, so that the computation needs a's value, which with a one-word
  // modulus it never makes (a mod n then comes from a's text).
  const std::string huge_valued_pair = "3\n7\n" + huge + "\n10000000000000000007\n";
  const std::string huge_valued_answered = answered(huge_valued_pair);
  // An address-space limit bounds the program alone only where it runs natively and without
  // sanitizers (not their shadow memory, not an emulator): elsewhere the rows with one are
  // skipped, and nothing is measured for them. Their limits are made of what the program takes
  // here, measured once it has written the whole output of an input.
  const bool bounded = !MODINV_SANITIZED && !MODINV_EMULATED;
  const auto peaks = [bounded](const Launch& launch, const std::string& output) {
    if (!bounded) return MemoryPeaks{1, 1};  // any limit at all: its row is skipped
    const MemoryPeaks measured = memory_peaks(launch, output);
    EXPECT_GT(measured.address_space, 0u)
        << "no memory peaks measured for " << launch.input.size() << " bytes of input";
    return measured;
  };
  const MemoryPeaks start_up = peaks({.input = ""}, prompt_a);
  // The 20M-digit a's line is read when modinv asks for n; its value is made after that.
  const std::size_t huge_read =
      peaks({.input = "3\n7\n" + huge + "\n"}, first + prompt_n).address_space;
  const std::size_t huge_valued =
      peaks({.input = huge_valued_pair}, huge_valued_answered).address_space;
  // What a pair takes itself: the memory it touches past the start-up, which leaves out address
  // space merely reserved (a stack of 64 MiB of which a few pages are used). With half of it
  // the 10^6-digit pair runs out, under any stack limit; with twice it and a little more a pair
  // is answered, and so it is with every limit above: with 64 MiB and half of it, the pair runs
  // out only where a block of 64 MiB was reserved first.
  const auto touched = [&](const MemoryPeaks& run) { return run.resident - start_up.resident; };
  const std::size_t wide_enough =
      start_up.address_space + 2 * touched(peaks({.input = wide}, wide_answered)) + mib;
  const MemoryPeaks million_peaks = peaks({.input = million}, million_answered);
  const std::size_t million_takes = touched(million_peaks);
  const std::size_t million_too_little = start_up.address_space + million_takes / 2;
  const std::size_t million_enough = start_up.address_space + 2 * million_takes + mib;
  const std::size_t million_beside_64_mib = start_up.address_space + 64 * mib + million_takes / 2;
  // Nor is such a block reserved, even for a moment, where no limit stands in the way: a limit
  // just above it would leave the pair too little.
  EXPECT_LE(million_peaks.address_space, million_enough) << "the 10^6-digit pair's peak";
  EXPECT_LE(peaks({.input = million, .stack_limit = 64 * kib}, million_answered).address_space,
            million_enough)
      << "the 10^6-digit pair's peak under a 64 KiB stack";
  const auto million_under = [&](std::size_t stack_limit, std::size_t address_space_limit) {
    return Launch{
        .input = million, .address_space_limit = address_space_limit, .stack_limit = stack_limit};
  };
  const struct {
    const char* why;
    Launch launch;
    std::string output;  // exactly
    std::string errors;  // the whole report
    int status;
  } cases[] = {
      {"a 20M-digit answer where GMP runs out of memory, making its value",
       {.input = huge_valued_pair,
        .address_space_limit = huge_read + (huge_valued - huge_read) / 2},
       first + prompt_n,
       out_of_memory,
       3},
      {"a 20M-digit line where the line buffer runs out of memory",
       {.input = huge_pair,
        .address_space_limit = start_up.address_space + (huge_read - start_up.address_space) / 2},
       first,
       out_of_memory,
       3},
      {"a file-size limit: the whole results that fit",
       {.input = pairs, .stdout_kind = StandardOutput::file, .file_size_limit = 100'000},
       whole_records_of(pairs_answered, 100'000),
       "modinv：无法写入标准输出：文件超出大小限制（EFBIG）\n",
       3},
      {"a file-size limit inside a huge result, which goes out in pieces",
       {.input = "3\n7\n" + big + "\n" + big + "7\n",
        .stdout_kind = StandardOutput::file,
        .file_size_limit = 300'000},
       first + prompt_n,
       "modinv：无法写入标准输出：文件超出大小限制（EFBIG）\n",
       3},
      {"standard input non-blocking and empty, its writer late",
       {.input = "3\n7\n", .nonblocking_stdin = true, .pause_before_io_ms = 500},
       first,
       ended,
       1},
      {"standard input and output one FIFO, which would hand modinv its own prompts: the FIFO "
       "still holds the input, nothing read and nothing written",
       {.input = "3\n7\n",
        .stdin_kind = StandardInput::fifo,
        .stdout_kind = StandardOutput::input_descriptor},
       "3\n7\n",
       "modinv：标准输入和标准输出是同一个文件，写入会毁掉尚未读取的输入，因此未作处理。\n",
       3},
      {"a 9,999-digit pair under a 32 KiB stack",
       {.input = mid, .stack_limit = 32 * kib},
       mid_answered,
       ended,
       1},
      {"a 32 KiB stack, and no thread to be had for a stack that deep (one process for the user)",
       {.input = "3\n7\n", .stack_limit = 32 * kib, .process_limit = 1},
       "",
       "modinv：无法创建运行会话的线程：进程或线程数已达上限（EAGAIN），无法继续。\n",
       3},
      {"a 10^6-digit pair under a 32 KiB stack",
       {.input = million, .stack_limit = 32 * kib},
       million_answered,
       ended,
       1},
      {"a 10^6-digit pair under a 64 KiB stack",
       {.input = million, .stack_limit = 64 * kib},
       million_answered,
       ended,
       1},
      {"a 12,000-digit pair under a 32 KiB stack with twice the memory it takes",
       {.input = wide, .address_space_limit = wide_enough, .stack_limit = 32 * kib},
       wide_answered,
       ended,
       1},
      {"a 10^6-digit pair under a 32 KiB stack with twice the memory it takes",
       million_under(32 * kib, million_enough), million_answered, ended, 1},
      {"a 10^6-digit pair with half the memory it takes", million_under(0, million_too_little),
       first + prompt_n, out_of_memory, 3},
      {"a 10^6-digit pair with twice the memory it takes", million_under(0, million_enough),
       million_answered, ended, 1},
      {"a 10^6-digit pair with 64 MiB and half the memory it takes",
       million_under(0, million_beside_64_mib), million_answered, ended, 1},
      {"a 10^6-digit pair under a 64 KiB stack with half the memory it takes",
       million_under(64 * kib, million_too_little), first + prompt_n, out_of_memory, 3},
      {"a 10^6-digit pair under a 64 KiB stack with twice the memory it takes",
       million_under(64 * kib, million_enough), million_answered, ended, 1},
      {"a 10^6-digit pair under a 64 KiB stack with 64 MiB and half the memory it takes",
       million_under(64 * kib, million_beside_64_mib), million_answered, ended, 1},
  };
  for (const auto& c : cases) {
    if (!bounded && c.launch.address_space_limit > 0) continue;
    // The emulator makes threads of its own to start, and the leak checker one to end; run by
    // root, the program runs as nobody, who may not reach it (in root's home).
    if (c.launch.process_limit > 0 && (MODINV_EMULATED || MODINV_SANITIZED ||
                                       (geteuid() == 0 && !others_may_run(MODINV_BINARY)))) {
      continue;
    }
    const Outcome outcome = run_modinv(c.launch);
    EXPECT_EQ(outcome.exit_status, c.status) << c.why << ", signal " << outcome.signal;
    if (c.output.size() > 4096) {
      // A huge output is not printed whole when it differs.
      EXPECT_TRUE(outcome.output == c.output)
          << c.why << ": " << outcome.output.size() << " bytes of output differ, starting "
          << outcome.output.substr(0, 100);
    } else {
      EXPECT_EQ(outcome.output, c.output) << c.why;
    }
    EXPECT_EQ(outcome.errors, c.errors) << c.why;
  }
}

TEST(Abuse, AHugePairsMemoryIsGivenBackOnceItsResultIsWritten) {
  if (MODINV_SANITIZED || MODINV_EMULATED) {
    GTEST_SKIP() << "the sanitizers and the emulator hold memory of their own";
  }
  // Waiting for the next answer after two pairs of 2·10^6 digits, modinv holds no more than an
  // eighth of what they took at their peak beyond what it held at the start. (After the first,
  // the C library takes the blocks of the next from its heap rather than map them afresh, and
  // would keep them there.)
  const std::string pairs = pair_of(2'000'000) + pair_of(2'000'000);
  const std::string answered = run_modinv({.input = pairs}).output;
  const MemoryPeaks start_up = memory_peaks({.input = ""}, prompt_a);
  const MemoryPeaks after = memory_peaks({.input = pairs}, answered);
  ASSERT_GT(after.resident, start_up.resident) << "no memory figures";
  EXPECT_LT(after.resident_now - start_up.resident_now, (after.resident - start_up.resident) / 8)
      << "start-up " << start_up.resident_now << ", peak " << after.resident << ", after "
      << after.resident_now << " bytes";
}

TEST(Abuse, AFullFileKeepsWholeResultsWhereverItFills) {
  std::string pairs;
  for (int i = 1; i <= 2'000; ++i) pairs += std::to_string(i + 200) + "\n1000401\n";
  const std::string reference = run_modinv({.input = pairs}).output;
  // The last result that fits in the file: the room left by what the file held before ends right
  // after its first line, inside its last, or right after it; or the file starts empty, and the
  // session fills all of it.
  const std::size_t capacity = small_file_system_bytes;
  std::size_t start = 0;
  std::size_t end = 0;
  for (std::size_t record_start = 0; const std::size_t record_end : record_ends(reference)) {
    if (record_end > capacity) break;
    const std::string_view record(reference.data() + record_start, record_end - record_start);
    if (record != prompt_a && record != prompt_n) start = record_start, end = record_end;
    record_start = record_end;
  }
  ASSERT_GT(end, capacity - 1'000) << "the session does not fill the file";
  const std::size_t first_line_end = reference.find('\n', start) + 1;
  const std::string no_space = "modinv：无法写入标准输出：设备上没有剩余空间（ENOSPC）\n";
  const std::string too_large = "modinv：无法写入标准输出：文件超出大小限制（EFBIG）\n";
  for (const std::size_t room : {first_line_end, end - 2, end, capacity}) {
    const std::string before(capacity - room, 'x');
    const std::string expected = before + whole_records_of(reference, room);
    const struct {
      const char* why;
      Launch launch;
      const std::string& errors;
    } cases[] = {
        {"a full disk",
         {.input = pairs,
          .stdout_kind = StandardOutput::small_file_system,
          .output_file_start = before},
         no_space},
        {"a file-size limit",
         {.input = pairs,
          .stdout_kind = StandardOutput::file,
          .file_size_limit = capacity,
          .output_file_start = before},
         too_large},
    };
    for (const auto& c : cases) {
      const Outcome outcome = run_modinv(c.launch);
      if (!outcome.not_run.empty()) continue;
      EXPECT_TRUE(outcome.output == expected)
          << c.why << ", room " << room << ": output ends in “"
          << outcome.output.substr(outcome.output.size() - 60) << "”";
      EXPECT_EQ(outcome.errors, c.errors) << c.why << ", room " << room;
      EXPECT_EQ(outcome.exit_status, 3) << c.why << ", room " << room;
    }
  }
}

TEST(Abuse, AFullDiskUnderAFileRewrittenInPlaceReportsWhereItLeftAResultCut) {
  // `1<>` over a file with bytes past what modinv writes: a cut result cannot be taken back
  // without them, so the report says where it starts.
  std::string pairs;
  for (int i = 1; i <= 2'000; ++i) pairs += std::to_string(i + 200) + "\n1000401\n";
  const std::string reference = run_modinv({.input = pairs}).output;
  const std::string held = "the file's own last line\n";
  const Outcome outcome =
      run_modinv({.input = pairs,
                  .stdout_kind = StandardOutput::small_file_system_rewritten_in_place,
                  .output_file_start = held});
  if (!outcome.not_run.empty()) GTEST_SKIP() << outcome.not_run;
  // What modinv wrote, then the rest of the hole it could not fill, then the file's own bytes.
  const std::size_t written = outcome.output.find('\0');
  ASSERT_NE(written, std::string::npos);
  const std::size_t whole = whole_records_of(reference, written).size();
  ASSERT_LT(whole, written) << "the disk filled right after a whole result";
  EXPECT_TRUE(outcome.output.substr(0, written) == reference.substr(0, written));
  EXPECT_TRUE(outcome.output.ends_with(held));
  EXPECT_EQ(outcome.errors, "modinv：无法写入标准输出：设备上没有剩余空间（ENOSPC）；文件从第 " +
                                std::to_string(whole + 1) +
                                " 个字节起是一个未写完的结果或提示，其后的字节不是这次写入的，"
                                "无法截去\n");
  EXPECT_EQ(outcome.exit_status, 3);
}

TEST(Abuse, ASignalInTheMiddleOfAWriteLeavesTheFileWithWholeResults) {
  if (MODINV_SANITIZED || MODINV_EMULATED) {
    GTEST_SKIP() << "the preloaded library would come before the sanitizers, or be foreign";
  }
  // Results with a huge a go out in writes of their own, between the writes of what comes before
  // and after them.
  const std::string huge = concatenated({"1", std::string(199'999, '0')});
  const std::string input = "3\n7\n" + huge + "\n3\n4\n6\n" + huge + "\n3\n";
  const std::string reference = run_modinv({.input = input}).output;
  const auto signal_at = [](int write, int signal_number) {
    return std::vector<std::string>{"LC_ALL=C.UTF-8",
                                    "MODINV_TEST_SIGNAL_AT_WRITE=" + std::to_string(write),
                                    "MODINV_TEST_SIGNAL=" + std::to_string(signal_number)};
  };
  const auto tail = [](const std::string& output) {
    return output.substr(output.size() - std::min<std::size_t>(60, output.size()));
  };
  const auto run_signalled = [&](int write, int signal_number) {
    Launch launch{.input = input,
                  .stdout_kind = StandardOutput::file,
                  .environment = signal_at(write, signal_number)};
    launch.environment.push_back("LD_PRELOAD=" MODINV_SIGNAL_MID_WRITE);
    return run_modinv(launch);
  };
  // Each write in turn, until one past the last, which the signal never comes in.
  int writes = 0;
  for (int write = 1; write <= 100; ++write) {
    const Outcome outcome = run_signalled(write, SIGTERM);
    if (outcome.signal == 0 && outcome.output == reference) break;
    writes = write;
    EXPECT_EQ(outcome.signal, SIGTERM) << "write " << write;
    EXPECT_TRUE(outcome.output == whole_records_of(reference, outcome.output.size()))
        << "SIGTERM in write " << write << ": the output ends in “" << tail(outcome.output) << "”";
  }
  ASSERT_GE(writes, 3) << "the result with a huge a goes out in one write with what is before it";
  // Every other signal that ends a process, each in one of those writes; SIGXFSZ among them,
  // which ends modinv when it does not come of its own write past a file-size limit.
  int nth = 0;
  for (const int signal_number : signals_that_end_by_default()) {
    const int write = 1 + nth++ % writes;
    const Outcome outcome = run_signalled(write, signal_number);
    EXPECT_EQ(outcome.signal, signal_number) << "write " << write;
    EXPECT_TRUE(outcome.output == whole_records_of(reference, outcome.output.size()))
        << "signal " << signal_number << " in write " << write << ": the output ends in “"
        << tail(outcome.output) << "”";
  }

  // What the shell writes to the same file afterwards follows the last whole result, with no
  // hole of NULs where the cut bytes were.
  const Outcome continued = run_modinv(
      {.input = input,
       .stdout_kind = StandardOutput::file,
       .environment = signal_at(4, SIGTERM),
       .shell_command = "LD_PRELOAD=" MODINV_SIGNAL_MID_WRITE " \"$MODINV\"; echo after"});
  const std::string before_after = continued.output.substr(0, continued.output.size() - 6);
  EXPECT_TRUE(before_after == whole_records_of(reference, before_after.size()) &&
              continued.output.ends_with("after\n"))
      << "the output ends in “" << tail(continued.output) << "”";

  // Written over a longer file (`1<>file`), modinv cannot take back what it overwrote, and must
  // not take what the file held past that.
  const std::string held(1'000'000, 'Z');
  Launch over_file{.input = input,
                   .stdout_kind = StandardOutput::file_rewritten_in_place,
                   .environment = signal_at(4, SIGTERM),
                   .output_file_start = held};
  over_file.environment.push_back("LD_PRELOAD=" MODINV_SIGNAL_MID_WRITE);
  const Outcome over = run_modinv(over_file);
  const std::size_t written = over.output.find('Z');
  EXPECT_EQ(over.output.size(), held.size());
  EXPECT_TRUE(written != std::string::npos && written > 0 &&
              over.output.substr(written) == held.substr(written) &&
              reference.starts_with(over.output.substr(0, written)))
      << "the file starts with “" << over.output.substr(0, 60) << "”";
}

TEST(Abuse, AnotherWriterAppendingToTheFileLandsOnlyBetweenResults) {
  // Results of some 80 KB each, while the shell appends a line at a time to the same file for as
  // long as modinv runs, then says how many lines it wrote. (Its standard input goes to modinv
  // by another descriptor: a job in the background gets /dev/null for its own.)
  std::string input;
  for (int pair = 0; pair < 40; ++pair) input += pair_of(40'000);
  const std::string reference = run_modinv({.input = input}).output;
  const std::string other = "OTHER\n";
  const Outcome outcome = run_modinv(
      {.input = input,
       .stdout_kind = StandardOutput::file,
       .output_file_start = "start\n",
       .shell_command = "exec 3<&0; \"$MODINV\" <&3 & modinv=$!; i=0; "
                        "while kill -0 $modinv 2>/dev/null; do echo OTHER; i=$((i + 1)); done; "
                        "wait; echo $i"});
  const std::size_t count_at = outcome.output.rfind('\n', outcome.output.size() - 2) + 1;
  const int others = std::stoi(outcome.output.substr(count_at));
  // Every line of the other writer is there, and each stands where a record of modinv's ends.
  std::string ours;
  int found = 0;
  bool inside_a_record = false;
  const std::vector<std::size_t> ends = record_ends(reference);
  for (std::size_t at = std::string("start\n").size(); at < count_at;) {
    if (outcome.output.compare(at, other.size(), other) == 0) {
      ++found;
      inside_a_record = inside_a_record || (!ours.empty() && std::find(ends.begin(), ends.end(),
                                                                       ours.size()) == ends.end());
      at += other.size();
      continue;
    }
    const std::size_t next = std::min(outcome.output.find(other, at), count_at);
    ours.append(outcome.output, at, next - at);
    at = next;
  }
  EXPECT_EQ(found, others) << "lines of the other writer lost";
  EXPECT_GT(others, 0) << "modinv ended before the other writer began";
  EXPECT_FALSE(inside_a_record) << "a line of the other writer inside a result";
  EXPECT_TRUE(ours == reference) << "modinv's own output differs: " << ours.size() << " bytes";
}

TEST(Abuse, AnEndlessLineThatCannotBeAnIntegerIsGivenUpAtOnce) {
  // Kept apart from big inputs: the peak measured includes what this test process held when it
  // forked. Without the giving up, the reading would go on to the limit, 400 MB above start-up.
  const std::size_t limit = startup_address_space({}) + 400'000'000;
  const Launch launches[] = {
      {.stdin_kind = StandardInput::zeros, .address_space_limit = limit},
      {.input = std::string(5'000'000, 'x'), .address_space_limit = limit},
  };
  for (const Launch& launch : launches) {
    if (MODINV_SANITIZED) continue;  // shadow memory does not fit the limit
    const Outcome outcome = run_modinv(launch);
    EXPECT_EQ(outcome.output, prompt_a);
    EXPECT_EQ(outcome.exit_status, 2);
    EXPECT_NE(outcome.errors.find("（已读 65536 个字符，此行未读完）”——第 1 个字符"),
              std::string::npos)
        << outcome.errors;
    EXPECT_LT(outcome.peak_memory_kib, 100'000);
  }
}

TEST(Abuse, ANonBlockingStandardOutputWithASlowReaderGetsEveryResult) {
  std::string pairs;
  for (int i = 0; i < 200'000; ++i) pairs += "3\n7\n";
  const Outcome outcome =
      run_modinv({.input = pairs, .nonblocking_stdout = true, .pause_before_io_ms = 2000});
  std::size_t results = 0;
  for (std::size_t at = outcome.output.find("gcd(3, 7)"); at != std::string::npos;
       at = outcome.output.find("gcd(3, 7)", at + 1)) {
    ++results;
  }
  EXPECT_EQ(results, 200'000u);
  EXPECT_EQ(outcome.exit_status, 1);
}

TEST(Abuse, AReaderThatHangsUpEndsTheProgramBySigpipeUnlessItIsIgnored) {
  // Far more output than a pipe holds, so that a write meets the reader gone however late it
  // goes. Away from a terminal modinv leaves SIGPIPE as its parent set it.
  std::string input;
  for (int i = 0; i < 200'000; ++i) input += "3\n7\n";
  const struct {
    const char* why;
    bool sigpipe_ignored;
    int signal;  // 0: it exits
    int status;  // -1: it is ended by the signal
    std::string errors;
  } cases[] = {
      {"SIGPIPE at its default: the signal ends it, with nothing to say", false, SIGPIPE, -1, ""},
      {"SIGPIPE ignored by the parent: the failed write is reported", true, 0, 3,
       "modinv：无法写入标准输出：读取端已关闭（EPIPE）\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run_modinv({.input = input,
                                        .stdout_kind = StandardOutput::pipe_closed_by_reader,
                                        .sigpipe_ignored = c.sigpipe_ignored});
    EXPECT_EQ(outcome.signal, c.signal) << c.why;
    EXPECT_EQ(outcome.exit_status, c.status) << c.why;
    EXPECT_EQ(outcome.errors, c.errors) << c.why;
  }
}

TEST(Abuse, CtrlCEndsAHugeComputationAtOnce) {
  const std::string a = concatenated({"7", std::string(999'999, '3')});
  const std::string n = concatenated({"9", std::string(999'999, '1')});
  const Outcome outcome = run_modinv({.input = a + "\n" + n + "\n", .interrupt_after_input = true});
  EXPECT_EQ(outcome.signal, SIGINT);
  EXPECT_EQ(outcome.output.find("gcd("), std::string::npos);
}

}  // namespace
}  // namespace modinv::testing
