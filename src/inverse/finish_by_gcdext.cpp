// Why this works. The steps only ever combine whole rows, and the quotients depend on the
// remainders alone, so each final row is u·(row of n) + v·(row of r1) for coefficients (u, v)
// found from the remainders. The first step turns (a, n) into (n, r1) with r1 = a mod n, which
// has the sign of n and is smaller in size; from then on every remainder has that sign, so the
// quotients are those of the classical algorithm on A = |n| and B = |r1|, A > B. Number its rows
// 0, 1, 2, … with coefficients (u0, v0) = (1, 0), (u1, v1) = (0, 1), and let row k hold the last
// non-zero remainder g = gcd(A, B). Then:
//  - (u_k, v_k) are the cofactors mpz_gcdext(A, B) returns: the classical ones satisfy
//    |u_k| ≤ B/(2g) and |v_k| ≤ A/(2g), with equality exactly in GMP's documented exceptions
//    (A = 2g gives v = 1, B = 2g gives u = 1), and within those bounds the cofactors are unique;
//  - the signs alternate, sign(v_k) = (−1)^(k+1) = e, and the zero row after it is
//    (u, v) = (e·B/g, −e·A/g), since its determinant with row k is (−1)^k;
//  - the loop stops at a remainder of 1 only when n > 0 and g = 1, and then also needs row k−1,
//    which is row k+1 + q·row k for the last quotient q. From |v_(k+1)| = |v_(k−1)| + q·|v_k| and
//    |v_(k−1)| < |v_k| (except in the one case |v_(k−1)| = |v_k| = 1, where A mod |v_k| = 0),
//    q = A div |v_k|, less one when that division is exact and k ≥ 2 (u_k ≠ 0).
#include "inverse/finish_by_gcdext.hpp"

#include <utility>

namespace modinv {
namespace {

/// How one of the step loop's final rows is made of the rows after its first step.
struct Combination {
  Integer u;          // times the row of n
  Integer v;          // times the row of r1
  Integer remainder;  // u·A + v·B, known without multiplying
};

// Past this size, memory at the peak matters more than a few linear passes.
constexpr std::size_t huge_limbs = 10'000;

/// |value|, without copying its limbs; valid while `value` is unchanged.
mpz_srcptr size_view(const Integer& value, mpz_t view) {
  const mpz_srcptr big = value.get_mpz_t();
  return mpz_roinit_n(view, mpz_limbs_read(big), static_cast<mp_size_t>(mpz_size(big)));
}

/// The final (X, Y) of the classical algorithm on A > B > 0 in terms of its first two rows.
std::pair<Combination, Combination> classical_final_rows(mpz_srcptr A, mpz_srcptr B,
                                                         bool stops_at_one) {
  Integer g, s, t;
  if (mpz_size(A) < huge_limbs) {
    mpz_gcdext(g.get_mpz_t(), s.get_mpz_t(), t.get_mpz_t(), A, B);
  } else {
    // Asking mpz_gcdext for t as well costs half as much memory again at its peak; t is found
    // from s·A + t·B = g once its working memory is given back.
    mpz_gcdext(g.get_mpz_t(), s.get_mpz_t(), nullptr, A, B);
    mpz_submul(g.get_mpz_t(), s.get_mpz_t(), A);  // g − s·A, kept in g's place for a moment
    mpz_divexact(t.get_mpz_t(), g.get_mpz_t(), B);
    mpz_addmul(g.get_mpz_t(), s.get_mpz_t(), A);  // g again
  }
  const int e = sgn(t);
  if (!(stops_at_one && g == 1)) {
    Integer zero_u, zero_v;
    mpz_divexact(zero_u.get_mpz_t(), B, g.get_mpz_t());
    mpz_divexact(zero_v.get_mpz_t(), A, g.get_mpz_t());
    if (e < 0) zero_u = -zero_u;
    if (e > 0) zero_v = -zero_v;
    return {{std::move(s), std::move(t), std::move(g)}, {std::move(zero_u), std::move(zero_v), 0}};
  }
  // g = 1, so the zero row is (e·B, −e·A), and row k−1 = zero row + q·row k holds the remainder
  // q·1 + 0. g's place takes the remainder of the division.
  Integer q;
  mpz_t size_v;
  mpz_tdiv_qr(q.get_mpz_t(), g.get_mpz_t(), A, size_view(t, size_v));
  if (g == 0 && s != 0) q -= 1;
  Integer previous_u, previous_v;
  mpz_mul(previous_u.get_mpz_t(), q.get_mpz_t(), s.get_mpz_t());
  mpz_mul(previous_v.get_mpz_t(), q.get_mpz_t(), t.get_mpz_t());
  if (e > 0) {
    mpz_add(previous_u.get_mpz_t(), previous_u.get_mpz_t(), B);
    mpz_sub(previous_v.get_mpz_t(), previous_v.get_mpz_t(), A);
  } else {
    mpz_sub(previous_u.get_mpz_t(), previous_u.get_mpz_t(), B);
    mpz_add(previous_v.get_mpz_t(), previous_v.get_mpz_t(), A);
  }
  return {{std::move(previous_u), std::move(previous_v), std::move(q)},
          {std::move(s), std::move(t), 1}};
}

/// Whether X and Y are the starting rows (0, 1, a) and (1, 0, n).
bool are_starting_rows(const Row& X, const Row& Y) {
  return X[0] == 0 && X[1] == 1 && Y[0] == 1 && Y[1] == 0;
}

}  // namespace

void finish_by_gcdext(Row& X, Row& Y) {
  if (Y[2] == 0 || Y[2] == 1) return;

  // The first step, done as the loop does it.
  Integer Q, r1;
  mpz_fdiv_qr(Q.get_mpz_t(), r1.get_mpz_t(), X[2].get_mpz_t(), Y[2].get_mpz_t());
  if (r1 == 0 || r1 == 1) {
    // The loop stops after this one step; its quotient is known already, so it is not divided
    // out a second time.
    Row next{X[0] - Q * Y[0], X[1] - Q * Y[1], r1};
    X = std::move(Y);
    Y = std::move(next);
    return;
  }

  // a is not needed past the first step; a huge one is given back before the heavy part.
  X[2] = Integer();
  Integer& B = r1;
  mpz_abs(B.get_mpz_t(), B.get_mpz_t());
  mpz_t A;
  auto [final_x, final_y] = classical_final_rows(size_view(Y[2], A), B.get_mpz_t(), Y[2] > 0);
  const int sign_n = sgn(Y[2]);
  B = Integer();

  // row of n = Y, row of r1 = X − Q·Y, so u·(row of n) + v·(row of r1) = v·X + (u − Q·v)·Y.
  // The remainder, u·n + v·r1 = sign(n)·(u·A + v·B), needs no multiplication of huge numbers.
  const Row start_x = std::move(X);
  const Row start_y = std::move(Y);
  const bool from_start = are_starting_rows(start_x, start_y);
  // Q can be huge (a huge a, a small n): the last weight is made in its place.
  const auto combine = [&](Combination& c, Integer&& weight_y, Row& out) {
    // weight_y = u − Q·v
    mpz_mul(weight_y.get_mpz_t(), weight_y.get_mpz_t(), c.v.get_mpz_t());
    mpz_sub(weight_y.get_mpz_t(), c.u.get_mpz_t(), weight_y.get_mpz_t());
    if (from_start) {
      // v·(0, 1) + weight·(1, 0)
      out[0] = std::move(weight_y);
      out[1] = std::move(c.v);
    } else {
      out[0] = c.v * start_x[0] + weight_y * start_y[0];
      out[1] = c.v * start_x[1] + weight_y * start_y[1];
    }
    out[2] = std::move(c.remainder);
    if (sign_n < 0) mpz_neg(out[2].get_mpz_t(), out[2].get_mpz_t());
  };
  combine(final_x, Integer(Q), X);
  combine(final_y, std::move(Q), Y);
}

}  // namespace modinv
