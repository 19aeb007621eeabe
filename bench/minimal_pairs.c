/* The floor for many small pairs, for comparison only: what a careful C programmer writes for
 * values that fit in 64 bits. fgets and strtoll, the step loop in int64_t, a hand-written
 * formatter and stdio's buffers, of 64 KiB as modinv's blocks are; the same bytes out as modinv
 * (the prompts, the messages) for such pairs. It ends at the first line that is not such a number, or at the end of the input.
 * No Unicode, no rows past 64 bits, no other checks. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static const char prompt_a[] = "请输入a的值：";
static const char prompt_n[] = "请输入n的值：";

/* Appends the text of `text` (without its terminating NUL) at `out`. */
static char* put_text(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

/* Appends `value` in plain decimal at `out`. */
static char* put_integer(char* out, int64_t value) {
  char digits[20];
  int count = 0;
  uint64_t size = value < 0 ? -(uint64_t)value : (uint64_t)value;
  do {
    digits[count++] = (char)('0' + size % 10);
    size /= 10;
  } while (size != 0);
  if (value < 0) *out++ = '-';
  while (count > 0) *out++ = digits[--count];
  return out;
}

/* The next answer after `prompt`, in `value`; 0 at the end of input or a line that is not a
 * number. */
static int ask(const char* prompt, int64_t* value) {
  char line[64];
  char* end;
  fputs(prompt, stdout);
  if (fgets(line, sizeof line, stdin) == NULL) return 0;
  *value = strtoll(line, &end, 10);
  return end != line && (*end == '\n' || *end == '\0');
}

int main(void) {
  static char input_buffer[1 << 16], output_buffer[1 << 16];
  int64_t a, n;
  setvbuf(stdin, input_buffer, _IOFBF, sizeof input_buffer);
  setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
  while (ask(prompt_a, &a) && ask(prompt_n, &n)) {
    int64_t x0 = 0, x1 = 1, x2 = a, y0 = 1, y1 = 0, y2 = n;
    char message[160];
    char* end = message;
    while (y2 != 0 && y2 != 1) {
      int64_t q = x2 / y2;
      if (x2 % y2 != 0 && (x2 < 0) != (y2 < 0)) --q;
      const int64_t t0 = x0 - q * y0, t1 = x1 - q * y1, t2 = x2 - q * y2;
      x0 = y0, x1 = y1, x2 = y2;
      y0 = t0, y1 = t1, y2 = t2;
    }
    end = put_text(end, y2 == 0 ? "无逆元，gcd(" : "gcd(");
    end = put_integer(end, a);
    end = put_text(end, ", ");
    end = put_integer(end, n);
    end = put_text(end, ") = ");
    if (y2 == 0) {
      end = put_integer(end, x2);
    } else {
      end = put_text(end, "1 \n a的逆元：");
      end = put_integer(end, y1);
    }
    *end++ = '\n';
    fwrite(message, 1, (size_t)(end - message), stdout);
  }
  return 1;
}
