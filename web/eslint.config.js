// ESLint over the page's own JavaScript: its recommended rules and a few
// that keep the code plain. The page runs in the browser; the server, its
// tests, the browser tests' driver and the page's benchmark run under Node.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['node_modules/'] },
  js.configs.recommended,
  {
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: { ...globals.browser },
    },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'no-shadow': 'error',
      'no-implicit-globals': 'error',
      'no-throw-literal': 'error',
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
      // Within a scope only: a function may call one declared after it.
      'no-use-before-define': ['error', { functions: false, classes: false, variables: false }],
      'object-shorthand': 'error',
    },
  },
  {
    files: ['serve.js', 'eslint.config.js', 'unit/**', 'tests/**', 'bench/**'],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    // A test names the states before and after a step so; the test
    // runner's hooks of those names are called only at the top of a file.
    files: ['unit/**', 'tests/**'],
    rules: { 'no-shadow': ['error', { allow: ['before', 'after'] }] },
  },
];
