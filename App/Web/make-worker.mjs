#!/usr/bin/env node
// Writes the service worker of a built site: node make-worker.mjs SITE_DIR
// Every file in the site (but the worker itself) is listed with its SHA-256, and the build is
// named by a digest of that list, so a change of any file is a new build with a cache of its own.
// The list comes from the site as built: a file another step adds to it is offline too.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const worker = 'sw.js';

function filesUnder(dir, root = dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.name.startsWith('.')) return [];
    if (entry.isDirectory()) return filesUnder(path, root);
    const name = relative(root, path).split(sep).join('/');
    return entry.isFile() && name !== worker && name !== `${worker}.tmp` ? [name] : [];
  });
}

export function writeWorker(site) {
  const files = {};
  for (const name of filesUnder(site).sort())
    files[name] = createHash('sha256').update(readFileSync(join(site, name))).digest('hex');
  if (!files['index.html']) throw new Error(`${site} has no index.html`);
  const build = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'worker.js'), 'utf8');
  const text = template.replace('@BUILD@', build).replace('@FILES@', JSON.stringify(files, null, 2));
  // Replaced whole: a server never hands out half a worker.
  writeFileSync(join(site, `${worker}.tmp`), text);
  renameSync(join(site, `${worker}.tmp`), join(site, worker));
  return { build, files };
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  const site = process.argv[2];
  if (!site) {
    console.error('make-worker: usage: node make-worker.mjs SITE_DIR');
    process.exit(2);
  }
  try {
    const { build, files } = writeWorker(site);
    console.log(`make-worker: build ${build}, ${Object.keys(files).length} files kept offline`);
  } catch (error) {
    console.error(`make-worker: ${error.message}`);
    process.exit(1);
  }
}
