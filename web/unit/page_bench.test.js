// The page's benchmark: its statistics, and a Lighthouse report that lacks
// a figure is an error rather than a zero.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { median, percentile } from '../bench/statistics.js';
import { figuresOfReport } from '../bench/lighthouse_scores.js';

test('medians and nearest-rank percentiles', () => {
  const twenty = Array.from({ length: 20 }, (_, i) => 20 - i); // 20 down to 1
  const cases = [
    { samples: twenty, median: 10.5, p95: 19, p50: 10 },
    { samples: [3, 1, 2], median: 2, p95: 3, p50: 2 },
    { samples: [7], median: 7, p95: 7, p50: 7 },
  ];
  for (const c of cases) {
    assert.equal(median(c.samples), c.median, `median of ${c.samples}`);
    assert.equal(percentile(c.samples, 95), c.p95, `95th percentile of ${c.samples}`);
    assert.equal(percentile(c.samples, 50), c.p50, `50th percentile of ${c.samples}`);
  }
  assert.deepEqual(twenty.slice(0, 2), [20, 19], 'the samples are left as they were');
  assert.throws(() => median([]), /no samples/);
});

test('a Lighthouse report is read whole or refused', () => {
  const report = {
    categories: { performance: { score: 0.7 }, accessibility: { score: 0.95 }, 'best-practices': { score: 0.963 } },
    audits: {
      'cumulative-layout-shift': { numericValue: 0.002 }, 'largest-contentful-paint': { numericValue: 3100.5 },
      'total-blocking-time': { numericValue: 0 }, 'total-byte-weight': { numericValue: 623000 },
    },
  };
  assert.deepEqual(figuresOfReport(report), {
    performance: 70, accessibility: 95, bestPractices: 96, cls: 0.002, lcpMs: 3100.5, tbtMs: 0, totalBytes: 623000,
  });
  // Lighthouse scores a category null when a metric could not be measured.
  const unscored = { ...report, categories: { ...report.categories, performance: { score: null } } };
  assert.throws(() => figuresOfReport(unscored), /no performance score/);
  const audits = Object.fromEntries(Object.entries(report.audits).filter(([id]) => id !== 'total-blocking-time'));
  assert.throws(() => figuresOfReport({ ...report, audits }), /no total-blocking-time/);
});
