// Medians and percentiles of a benchmark's samples.

/**
 * @param {number[]} samples
 * @returns {number[]}
 */
function sorted(samples) {
  if (samples.length === 0) throw new Error('no samples');
  return [...samples].sort((a, b) => a - b);
}

/**
 * The middle sample, or the mean of the middle two.
 * @param {number[]} samples
 * @returns {number}
 */
export function median(samples) {
  const s = sorted(samples);
  const half = Math.floor(s.length / 2);
  return s.length % 2 ? s[half] : (s[half - 1] + s[half]) / 2;
}

/**
 * The nearest-rank percentile: the smallest sample with at least `p`
 * percent of the samples at or below it (of 20, the 95th is the 19th).
 * @param {number[]} samples
 * @param {number} p over 0, at most 100
 * @returns {number}
 */
export function percentile(samples, p) {
  const s = sorted(samples);
  return s[Math.max(0, Math.ceil(p * s.length / 100) - 1)];
}
