// Hostile input and faulty surroundings, through the real binary: modinv answers exactly or ends
// with a short report and the status of its kind of end, and never crashes, hangs or lets control
// sequences through.
#include "e2e/child_process.hpp"
#include "support/concatenated.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace modinv::testing {
namespace {

const std::string prompt_a = "请输入a的值：";
const std::string prompt_n = "请输入n的值：";

/// Where the prompts and whole results of a session's output end: the only places where what is
/// left of an output cut short may end. A result with an inverse is two lines, the first ending
/// in a blank.
std::vector<std::size_t> record_ends(const std::string& output) {
  std::vector<std::size_t> ends;
  std::size_t at = 0;
  while (at < output.size()) {
    if (output.compare(at, prompt_a.size(), prompt_a) == 0) {
      at += prompt_a.size();
    } else if (output.compare(at, prompt_n.size(), prompt_n) == 0) {
      at += prompt_n.size();
    } else {
      std::size_t line_end = output.find('\n', at);
      if (line_end != std::string::npos && output[line_end - 1] == ' ') {
        line_end = output.find('\n', line_end + 1);
      }
      if (line_end == std::string::npos) break;
      at = line_end + 1;
    }
    ends.push_back(at);
  }
  return ends;
}

/// `reference` as far as its last record that ends within `room` bytes.
std::string whole_records_of(const std::string& reference, std::size_t room) {
  std::size_t whole = 0;
  for (const std::size_t end : record_ends(reference)) {
    if (end <= room) whole = end;
  }
  return reference.substr(0, whole);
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
  // Address-space limits are set above what modinv holds once started, which a locale archive
  // alone may grow by tens of MB. Reading a line takes about 2.6 times its size above that at
  // its peak (its buffer doubles), answering a 20M-digit a about 3.6 times.
  const std::size_t startup = startup_address_space({});
  const struct {
    const char* why;
    Launch launch;
    std::string output;  // exactly, or (when `output_prefix`) what the output starts with
    bool output_prefix;
    std::string errors;  // the whole report
    int status;
  } cases[] = {
      {"a 20M-digit answer where GMP runs out of memory, making its value",
       {.input = "3\n7\n" + huge + "\n7\n", .address_space_limit = startup + 3 * huge.size()},
       first + prompt_n,
       false,
       out_of_memory,
       3},
      {"a 20M-digit line where the line buffer runs out of memory",
       {.input = "3\n7\n" + huge + "\n7\n", .address_space_limit = startup + huge.size() / 2},
       first,
       false,
       out_of_memory,
       3},
      {"a file-size limit",
       {.input = pairs, .stdout_kind = StandardOutput::file, .file_size_limit = 100'000},
       prompt_a + prompt_n + "gcd(1, 7) = 1 \n a的逆元：1\n",
       true,
       "modinv：无法写入标准输出：文件超出大小限制（EFBIG）\n",
       3},
      {"a file-size limit inside a huge result, which goes out in pieces",
       {.input = "3\n7\n" + big + "\n" + big + "7\n",
        .stdout_kind = StandardOutput::file,
        .file_size_limit = 300'000},
       first + prompt_n,
       false,
       "modinv：无法写入标准输出：文件超出大小限制（EFBIG）\n",
       3},
      {"standard input non-blocking and empty, its writer late",
       {.input = "3\n7\n", .nonblocking_stdin = true, .pause_before_io_ms = 500},
       first,
       false,
       ended,
       1},
      {"standard input and output one FIFO, which would hand modinv its own prompts: the FIFO "
       "still holds the input, nothing read and nothing written",
       {.input = "3\n7\n",
        .stdin_kind = StandardInput::fifo,
        .stdout_kind = StandardOutput::input_descriptor},
       "3\n7\n",
       false,
       "modinv：标准输入和标准输出是同一个文件，写入会毁掉尚未读取的输入，因此未作处理。\n",
       3},
      {"output into a pipe its reader closed, SIGPIPE ignored: the failed write is reported",
       {.input = "3\n7\n",
        .stdout_kind = StandardOutput::pipe_closed_by_reader,
        .sigpipe_ignored = true},
       "",
       false,
       "modinv：无法写入标准输出：读取端已关闭（EPIPE）\n",
       3},
  };
  for (const auto& c : cases) {
    // Shadow memory, or an emulator whose own address space the limit bounds.
    if ((MODINV_SANITIZED || MODINV_EMULATED) && c.launch.address_space_limit > 0) continue;
    const Outcome outcome = run_modinv(c.launch);
    EXPECT_EQ(outcome.exit_status, c.status) << c.why << ", signal " << outcome.signal;
    if (c.output_prefix) {
      EXPECT_EQ(outcome.output.substr(0, c.output.size()), c.output) << c.why;
      EXPECT_TRUE(outcome.output == whole_records_of(outcome.output, outcome.output.size()))
          << c.why << ": only whole results and prompts";
    } else {
      EXPECT_EQ(outcome.output, c.output) << c.why;
    }
    EXPECT_EQ(outcome.errors, c.errors) << c.why;
  }
}

TEST(Abuse, AFullFileKeepsWholeResultsWhereverItFills) {
  std::string pairs;
  for (int i = 1; i <= 2'000; ++i) pairs += std::to_string(i + 200) + "\n1000401\n";
  const std::string reference = run_modinv({.input = pairs}).output;
  // The last result with an inverse that fits in the file: the room left by what the file held
  // before ends right after its first line, inside its inverse, or right after it.
  const std::size_t capacity = small_file_system_bytes;
  std::size_t first_line_end = 0;
  std::size_t end = 0;
  for (std::size_t line_end = reference.find(" \n"); line_end != std::string::npos;
       line_end = reference.find(" \n", line_end + 1)) {
    const std::size_t result_end = reference.find('\n', line_end + 2) + 1;
    if (result_end > capacity) break;
    first_line_end = line_end + 2;
    end = result_end;
  }
  ASSERT_GT(first_line_end, capacity - 1'000) << "the session does not fill the file";
  const std::string no_space = "modinv：无法写入标准输出：设备上没有剩余空间（ENOSPC）\n";
  const std::string too_large = "modinv：无法写入标准输出：文件超出大小限制（EFBIG）\n";
  for (const std::size_t room : {first_line_end, end - 2, end}) {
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

TEST(Abuse, ASignalInTheMiddleOfAWriteLeavesTheFileWithWholeResults) {
  if (MODINV_SANITIZED || MODINV_EMULATED) {
    GTEST_SKIP() << "the preloaded library would come before the sanitizers, or be foreign";
  }
  // Pieces of a result with a huge a go out in writes of their own.
  const std::string huge = concatenated({"1", std::string(199'999, '0')});
  const std::string input = "3\n7\n" + huge + "\n3\n4\n6\n" + huge + "\n3\n";
  const std::string reference = run_modinv({.input = input}).output;
  const int signals[] = {SIGTERM, SIGHUP, SIGINT, SIGUSR1};
  for (int write = 1; write <= 12; ++write) {
    const int signal_number = signals[write % 4];
    const Outcome outcome =
        run_modinv({.input = input,
                    .stdout_kind = StandardOutput::file,
                    .environment = {"LC_ALL=C.UTF-8", "LD_PRELOAD=" MODINV_SIGNAL_MID_WRITE,
                                    "MODINV_TEST_SIGNAL_AT_WRITE=" + std::to_string(write),
                                    "MODINV_TEST_SIGNAL=" + std::to_string(signal_number)}});
    EXPECT_EQ(outcome.signal, signal_number) << "write " << write;
    EXPECT_TRUE(outcome.output == whole_records_of(reference, outcome.output.size()))
        << "signal in write " << write << ": the output ends in “"
        << outcome.output.substr(outcome.output.size() -
                                 std::min<std::size_t>(60, outcome.output.size()))
        << "”";
  }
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

TEST(Abuse, AReaderThatHangsUpEndsTheProgramQuietly) {
  std::string input;
  for (int i = 0; i < 200'000; ++i) input += "3\n7\n";
  const Outcome outcome =
      run_modinv({.input = input, .stdout_kind = StandardOutput::pipe_closed_by_reader});
  EXPECT_TRUE(outcome.signal == SIGPIPE || outcome.exit_status == 1)
      << "status " << outcome.exit_status << ", signal " << outcome.signal;
  EXPECT_EQ(outcome.errors, "");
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
