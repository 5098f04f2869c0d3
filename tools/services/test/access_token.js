#!/usr/bin/env node
// Signs a user in for a host on the sign-in page, over plain HTTP, and prints the access token: for a test of the
// program's own clients, which needs a token but signs in some other way. `access_token.js HOST USERNAME PASSWORD`,
// with the services' settings in $GLIMMERAX_SERVICES.
import * as run from './support.js';

const [host, username, password] = process.argv.slice(2);
const settings = await run.servicesSettings();
const signIn = await run.signIn(settings, host, { username, password });
const { status, body } = await run.exchangeCode(settings, host, signIn);
if (status !== 200 || !body?.access_token) {
    console.error(`access_token.js: the exchange was answered ${status}`);
    process.exit(1);
}
process.stdout.write(body.access_token);
