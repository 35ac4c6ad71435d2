// The site served as `scripts/web` serves it, for the figures and the tests
// that measure what a player downloads: the same server, on a free port of
// 127.0.0.1, started and stopped by the caller.
import {spawn} from 'node:child_process';

export async function serveAsScriptsWeb(site) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                  '--directory', site], {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    child.on('exit', (code) => reject(new Error(`the site's server ended (${code}): ${out}`)));
  });
  return {
    url,
    close: () => new Promise((r) => {
      if (child.exitCode !== null) return r();
      child.once('exit', r);
      child.kill();
    }),
  };
}
