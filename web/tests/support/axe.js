// axe-core run in a browser test's page: the WCAG 2.0, 2.1 and 2.2 A and
// AA rules and the best practices, the target size among them (axe leaves
// it off unless asked). What fails comes back as text that names the rule,
// the element and why, for an assertion's message.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

/** @import { Page } from 'playwright-core' */
/** @import { AxeResults, RunOptions } from 'axe-core' */

const AXE_SCRIPT = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

/** @type {RunOptions} */
const OPTIONS = {
  runOnly: { type: 'tag', values: TAGS },
  rules: { 'target-size': { enabled: true } },
  resultTypes: ['violations'],
};

/**
 * @typedef {object} Finding
 * @property {string} id the rule's
 * @property {string} impact
 * @property {string} help
 * @property {{target: string, html: string, summary: string}[]} nodes
 */

/**
 * The page checked by axe-core as it stands now: each rule it breaks, as
 * text (the rule, its impact and help, and for each element its selector
 * and what is wrong with it); an empty list when it breaks none. Fails when
 * axe did not run, checked no rule, or left the target size out.
 * @param {Page} page
 * @returns {Promise<string[]>}
 */
export async function axeViolations(page) {
  if (!await page.evaluate(() => 'axe' in window)) await page.addScriptTag({ path: AXE_SCRIPT });
  const results = await page.evaluate(async (options) => {
    const axe = /** @type {typeof import('axe-core')} */ (Reflect.get(window, 'axe'));
    /** @type {AxeResults} */
    const found = await axe.run(document, options);
    const applied = [...found.passes, ...found.violations, ...found.incomplete].map((result) => result.id);
    const rules = [...applied, ...found.inapplicable.map((result) => result.id)];
    /** @type {Finding[]} */
    const violations = found.violations.map((result) => ({
      id: result.id,
      impact: result.impact ?? 'unknown',
      help: result.help,
      nodes: result.nodes.map((node) => ({
        target: node.target.flat().join(' '),
        html: node.html.length > 160 ? `${node.html.slice(0, 160)}…` : node.html,
        summary: node.failureSummary ?? '',
      })),
    }));
    return { engine: found.testEngine.version, applied, rules, violations };
  }, OPTIONS);
  assert.ok(results.engine, 'axe-core did not run');
  assert.ok(results.applied.length > 0, `axe-core checked no rule on the page (ran ${results.rules.length})`);
  assert.ok(results.rules.includes('target-size'), `axe-core left out target-size: ran ${results.rules.join(', ')}`);
  return results.violations.map(shown);
}

/**
 * @param {Finding} finding
 * @returns {string}
 */
function shown({ id, impact, help, nodes }) {
  const where = nodes.map(({ target, html, summary }) =>
    `  ${target}  ${html}\n${summary.split('\n').map((line) => `    ${line}`).join('\n')}`);
  return [`${id} (${impact}): ${help}`, ...where].join('\n');
}
