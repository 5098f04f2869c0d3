// The authorization server of both hosts: authorization code with PKCE, refresh, revocation, JWT access tokens for
// the "public" API and ID tokens. Where a host's wire departs from standard OAuth, a little code below says so.
import { randomBytes, randomUUID } from 'node:crypto';

import { compactVerify, createLocalJWKSet, jwtVerify } from 'jose';
import Provider, { errors } from 'oidc-provider';

import * as pages from './pages.js';

export const tokenExchangeGrant = 'urn:ietf:params:oauth:grant-type:token-exchange';
const idTokenType = 'urn:ietf:params:oauth:token-type:id_token';
const deviceSecretType = 'urn:x-oath:params:oauth:token-type:device-secret';

/// The family service's error codes that its clients act on: an OAuth failure, and a device secret refused.
/// Where a parent deletes the family's account, in the browser.
export const accountDeletionPath = '/account/delete';

export const familyErrorCodes = { oauth: 91, deviceSecret: 214 };

const day = 24 * 3600;
const usernamePattern = /^[\p{L}\p{N}._@-]{1,64}$/u;
const shortestPassword = 8;

function readForm(ctx) {
    return Object.fromEntries(new URLSearchParams(ctx.req.rawBody?.toString('utf8') ?? ''));
}

function html(ctx, body, status = 200) {
    ctx.status = status;
    ctx.type = 'html';
    ctx.body = body;
}

/// Builds the server. `clients` are our registrations with `deviceSecret` set for the clients that receive one with
/// their code exchange; `signingKey` is the private JWK that signs every token; the access token of a sign-in, a
/// refresh or an exchange lasts `accessTokenLifetime` seconds, a student profile's token for the cloud
/// `profileTokenLifetime`. Gives the server and `profileToken`, which issues such a token.
export function createAuthorizationServer({ issuer, fixtures, clients, apiAudience, signingKey,
                                            accessTokenLifetime = 3600, profileTokenLifetime = 3600 }) {
    const deviceSecrets = new Map();
    const deviceSecretClients = new Set(clients.filter((c) => c.deviceSecret).map((c) => c.client_id));
    const resourceServer = {
        scope: 'public',
        audience: apiAudience,
        accessTokenFormat: 'jwt',
        accessTokenTTL: accessTokenLifetime,
        jwt: { sign: { alg: 'RS256' } },
    };
    const { d, p, q, dp, dq, qi, ...publicKey } = signingKey;
    const ownKeys = createLocalJWKSet({ keys: [publicKey] });

    // First-party clients ask for no consent: everything that they may ask for is granted at sign-in.
    async function grantEverything(grant) {
        grant.addOIDCScope('openid offline_access');
        grant.addResourceScope(apiAudience, resourceServer.scope);
        await grant.save();
        return grant;
    }

    const provider = new Provider(issuer, {
        clients: clients.map(({ deviceSecret, ...metadata }) => metadata),
        jwks: { keys: [signingKey] },
        cookies: { keys: [randomBytes(32).toString('base64url')] },
        scopes: ['openid', 'offline_access'],
        claims: { openid: ['sub'], profile: ['preferred_username'] },
        async findAccount(ctx, id) {
            const user = fixtures.user(id);
            return user && { accountId: id, claims: () => ({ sub: id, preferred_username: user.username }) };
        },
        ttl: {
            AccessToken: accessTokenLifetime, AuthorizationCode: 60, IdToken: 3600, Interaction: 3600,
            Grant: 14 * day, RefreshToken: 14 * day, Session: 14 * day,
        },
        interactions: { url: (ctx, interaction) => `/interaction/${interaction.uid}` },
        // The family host's web login names the page to start on, tells who asks, and, for a family that plays on an
        // anonymous account, hands that account over so that signing up turns it into the real one.
        extraParams: ['screen', 'appName', 'appVersion', 'lang', 'stubUser', 'stubUserId', 'stubUserToken'],
        async loadExistingGrant(ctx) {
            const { client, session } = ctx.oidc;
            const grantId = ctx.oidc.result?.consent?.grantId || session.grantIdFor(client.clientId);
            const grant = grantId && (await ctx.oidc.provider.Grant.find(grantId));
            if (grant) return grant;
            return grantEverything(new provider.Grant({ clientId: client.clientId, accountId: session.accountId }));
        },
        // The hosts refresh concurrently, so a refresh token stays the same; and it outlives the browser's session.
        rotateRefreshToken: () => false,
        expiresWithSession: async () => false,
        issueRefreshToken: async (ctx, client) => client.grantTypeAllowed('refresh_token'),
        // Only a profile's token has claims of its own (see `profileToken`); they are kept as it set them.
        extraTokenClaims: async (ctx, token) => token.extra,
        // A client without a secret must send a PKCE challenge; the account host's older form, which has the client
        // secret, may leave it out.
        pkce: { required: (ctx, client) => client.clientAuthMethod === 'none' },
        features: {
            devInteractions: { enabled: false },
            revocation: { enabled: true },
            resourceIndicators: {
                enabled: true,
                // "public" comes without a resource parameter.
                defaultResource: () => apiAudience,
                useGrantedResource: () => true,
                getResourceServerInfo(ctx, resource) {
                    if (resource !== apiAudience) throw new errors.InvalidTarget(`the only resource is ${apiAudience}`);
                    return resourceServer;
                },
            },
            rpInitiatedLogout: {
                enabled: true,
                logoutSource: (ctx, form) => html(ctx, pages.signOutPage({ form })),
                postLogoutSuccessSource: (ctx) => html(ctx, pages.signedOutPage()),
            },
        },
        renderError(ctx, out) {
            html(ctx, pages.errorPage({ error: out.error, description: out.error_description }), ctx.status);
        },
    });

    /// The anonymous account that the family's sign-up takes over: only with that account's own access token.
    async function stubAccountOf(params) {
        if (params.stubUser !== 'true' || !params.stubUserId || !params.stubUserToken) return undefined;
        try {
            const { payload } = await jwtVerify(params.stubUserToken, ownKeys, { issuer, audience: apiAudience });
            const user = fixtures.user(params.stubUserId);
            return payload.sub === params.stubUserId && user?.stub ? user : undefined;
        } catch {
            return undefined;
        }
    }

    provider.use(interactionPages(provider, fixtures, grantEverything, stubAccountOf));
    provider.use(accountDeletion(fixtures));
    provider.use(revocationWithoutClient(provider));
    provider.use(deviceSecretForCodeExchange(deviceSecretClients, deviceSecrets));
    provider.use(familyErrorBodies);

    // The family host's shared login turns another app's ID token and the device secret into its own tokens.
    provider.registerGrantType(
        tokenExchangeGrant,
        async function exchangeSharedLogin(ctx) {
            const { params, client } = ctx.oidc;
            if (params.subject_token_type !== idTokenType || params.actor_token_type !== deviceSecretType)
                throw new errors.InvalidRequest(`the subject is an ${idTokenType} and the actor a ${deviceSecretType}`);
            if (!params.subject_token) throw new errors.InvalidRequest('subject_token is missing');
            if (params.audience !== undefined && params.audience !== apiAudience)
                throw new errors.InvalidTarget(`the only audience is ${apiAudience}`);
            const subject = await ownIdToken(params.subject_token, ownKeys, issuer);
            const device = deviceSecrets.get(params.actor_token ?? '');
            if (!device || device.accountId !== subject.sub) {
                ctx.status = 400;
                ctx.body = {
                    error: 'invalid_device_secret',
                    error_description: 'the device secret was not accepted',
                    errorCode: familyErrorCodes.deviceSecret,
                    timestamp: Date.now(),
                };
                return;
            }
            if (!fixtures.user(subject.sub)) throw new errors.InvalidGrant('the account no longer exists');
            ctx.body = await issueExchangedTokens(ctx, provider, grantEverything, client, subject.sub, resourceServer);
        },
        ['subject_token', 'subject_token_type', 'actor_token', 'actor_token_type', 'audience', 'scope'],
    );

    /// A student profile's own access token, asked for by `actor` (a user's access token claims) for the client that
    /// the actor signed in with: the profile is its subject, and "act" names the user who acts for it (RFC 8693). The
    /// user backend hands it out; the cloud-storage routes take it like any access token of the API.
    async function profileToken(actor, profileId) {
        const client = await provider.Client.find(actor.client_id);
        if (!client) throw new Error('the caller\'s token names no client of this server');
        const accessToken = new provider.AccessToken({
            accountId: profileId, client, gty: 'profile', scope: resourceServer.scope,
            expiresIn: profileTokenLifetime, extra: { act: { sub: actor.sub } },
        });
        accessToken.resourceServer = new provider.ResourceServer(resourceServer.audience, resourceServer);
        return accessToken.save();
    }

    /// A code for a new anonymous account of the family host, which registers without a browser: the stand-in makes
    /// the account and hands the code back itself, bound to the PKCE challenge and the redirect as a sign-in's code is.
    async function stubAccountCode({ accountId, clientId, redirectUri, codeChallenge }) {
        const client = await provider.Client.find(clientId);
        if (!client) throw new errors.InvalidClient('there is no such client');
        const grant = await grantEverything(new provider.Grant({ clientId, accountId }));
        const code = new provider.AuthorizationCode({
            accountId, client, grantId: grant.jti, redirectUri, codeChallenge, codeChallengeMethod: 'S256',
            scope: `openid offline_access ${resourceServer.scope}`, resource: apiAudience, expiresWithSession: false,
            authTime: Math.floor(Date.now() / 1000),
        });
        return code.save();
    }

    return { provider, profileToken, stubAccountCode };
}

/// The ID token's signature and issuer. Its expiry is not checked: the device keeps it long after, and the device
/// secret beside it is what proves that the sign-in still stands.
async function ownIdToken(token, keys, issuer) {
    let claims;
    try {
        const { payload } = await compactVerify(token, keys);
        claims = JSON.parse(new TextDecoder().decode(payload));
    } catch {
        throw new errors.InvalidGrant('subject_token is not an ID token of this server');
    }
    if (claims.iss !== issuer || typeof claims.sub !== 'string')
        throw new errors.InvalidGrant('subject_token is not an ID token of this server');
    return claims;
}

async function issueExchangedTokens(ctx, provider, grantEverything, client, accountId, resourceServer) {
    const grant = await grantEverything(new provider.Grant({ clientId: client.clientId, accountId }));
    const common = { accountId, client, grantId: grant.jti, gty: 'token_exchange', expiresWithSession: false };
    const accessToken = new provider.AccessToken({ ...common, scope: resourceServer.scope });
    accessToken.resourceServer = new provider.ResourceServer(resourceServer.audience, resourceServer);
    const refreshToken = new provider.RefreshToken({
        ...common, scope: `openid ${resourceServer.scope}`, resource: resourceServer.audience, rotations: 0,
    });
    const idToken = new provider.IdToken({ sub: accountId }, { ctx });
    idToken.scope = 'openid';
    return {
        access_token: await accessToken.save(),
        expires_in: accessToken.expiration,
        token_type: 'Bearer',
        scope: resourceServer.scope,
        refresh_token: await refreshToken.save(),
        id_token: await idToken.issue({ use: 'idtoken' }),
    };
}

function interactionPages(provider, fixtures, grantEverything, stubAccountOf) {
    return async function interaction(ctx, next) {
        const match = /^\/interaction\/([\w-]+)(?:\/(sign-in|sign-up))?$/.exec(ctx.path);
        if (!match) return next();
        const [, uid, step] = match;
        const details = await provider.interactionDetails(ctx.req, ctx.res);
        if (details.uid !== uid) throw new errors.InvalidRequest('this sign-in has ended');
        const client = await provider.Client.find(details.params.client_id);
        // Each page posts to its own step: the sign-in page to sign-in, the sign-up page to sign-up.
        const signUpFirst = step === 'sign-up' || (!step && details.params.screen === 'signup');
        const links = { action: `/interaction/${uid}/${step ?? (signUpFirst ? 'sign-up' : 'sign-in')}`,
                        signUpLink: `/interaction/${uid}/sign-up`, signInLink: `/interaction/${uid}/sign-in`,
                        clientName: client?.clientName ?? details.params.client_id };
        // The consent that follows a sign-in keeps the sign-in's result, so that a page asked to sign in afresh
        // (prompt=login) goes on to the app rather than asking again.
        const finish = async (result, mergeWithLastSubmission = false) => {
            ctx.status = 303;
            const options = { mergeWithLastSubmission };
            ctx.redirect(await provider.interactionResult(ctx.req, ctx.res, result, options));
        };

        if (details.prompt.name === 'consent') {
            const grant = details.grantId
                ? await provider.Grant.find(details.grantId)
                : new provider.Grant({ clientId: client.clientId, accountId: details.session.accountId });
            return finish({ consent: { grantId: (await grantEverything(grant)).jti } }, true);
        }
        if (ctx.method === 'GET') return html(ctx, (signUpFirst ? pages.signUpPage : pages.signInPage)(links));
        if (ctx.method !== 'POST' || !step) return next();

        const { username = '', password = '' } = readForm(ctx);
        if (step === 'sign-in') {
            const user = fixtures.signIn(username, password);
            if (user) return finish({ login: { accountId: user.id } });
            const problem = 'That user name and password do not match.';
            return html(ctx, pages.signInPage({ ...links, username, problem }), 401);
        }
        const problem = !usernamePattern.test(username)
            ? 'A user name has 1 to 64 letters, digits and . _ @ -'
            : password.length < shortestPassword
                ? `A password has at least ${shortestPassword} characters.`
                : fixtures.userNamed(username) ? 'That user name is taken.' : undefined;
        if (problem)
            return html(ctx, pages.signUpPage({ ...links, username, problem }), 400);
        // The family's anonymous account becomes the real one, so that what the children did stays theirs.
        const stub = await stubAccountOf(details.params);
        const user = stub ? fixtures.upgradeUser(stub.id, username, password)
                          : fixtures.addUser({ id: randomUUID(), username, password });
        return finish({ login: { accountId: user.id } });
    };
}

/// The page that deletes an account. The user name and password are asked for, rather than the browser's session
/// trusted, so that no other site can have a visitor's browser post the form. Refreshing, the token exchange and the
/// stand-in then refuse the account's tokens.
function accountDeletion(fixtures) {
    return async function deleteAccount(ctx, next) {
        if (ctx.path !== accountDeletionPath) return next();
        const action = accountDeletionPath;
        if (ctx.method === 'GET') return html(ctx, pages.deleteAccountPage({ action }));
        if (ctx.method !== 'POST') return next();
        const { username = '', password = '' } = readForm(ctx);
        const user = fixtures.signIn(username, password);
        if (!user) {
            const problem = 'That user name and password do not match.';
            return html(ctx, pages.deleteAccountPage({ action, username, problem }), 401);
        }
        fixtures.deleteUser(user.id);
        return html(ctx, pages.accountDeletedPage());
    };
}

/// The account host revokes with the token alone, naming no client (RFC 7009 wants the client's credentials). Such a
/// request revokes the token for the client that holds it: knowing the token proves as much as the client could.
function revocationWithoutClient(provider) {
    return async function revoke(ctx, next) {
        if (ctx.method !== 'POST' || ctx.path !== '/token/revocation' || ctx.get('authorization')) return next();
        const form = readForm(ctx);
        if (form.client_id !== undefined || form.client_assertion !== undefined) return next();
        if (!form.token) throw new errors.InvalidRequest('missing required parameter \'token\'');
        const models = form.token_type_hint === 'access_token'
            ? [provider.AccessToken, provider.RefreshToken]
            : [provider.RefreshToken, provider.AccessToken];
        for (const model of models) {
            const token = await model.find(form.token);
            if (!token) continue;
            await token.destroy();
            if (token.grantId) {
                await provider.RefreshToken.revokeByGrantId(token.grantId);
                await provider.Grant.adapter.destroy(token.grantId);
            }
            break;
        }
        // Unknown tokens are answered alike, as RFC 7009 asks, so that nobody learns which tokens exist.
        ctx.status = 200;
        ctx.body = '';
    };
}

/// The family host keeps a device secret from its code exchange, for the shared login of the maker's apps.
function deviceSecretForCodeExchange(clientIds, deviceSecrets) {
    return async function deviceSecret(ctx, next) {
        await next();
        const { route, params, entities } = ctx.oidc ?? {};
        if (route !== 'token' || ctx.status !== 200 || params?.grant_type !== 'authorization_code') return;
        if (!clientIds.has(entities?.Client?.clientId) || !entities?.Account) return;
        const secret = randomBytes(32).toString('base64url');
        deviceSecrets.set(secret, { accountId: entities.Account.accountId, clientId: entities.Client.clientId });
        ctx.body = { ...ctx.body, device_secret: secret };
    };
}

/// The family host reads a failed token exchange as its service's error body, which carries an error code.
async function familyErrorBodies(ctx, next) {
    await next();
    if (ctx.path !== '/token' || ctx.status < 400 || typeof ctx.body !== 'object' || ctx.body === null) return;
    if (readForm(ctx).grant_type !== tokenExchangeGrant || ctx.body.errorCode !== undefined) return;
    ctx.body = { ...ctx.body, errorCode: familyErrorCodes.oauth, timestamp: Date.now() };
}
